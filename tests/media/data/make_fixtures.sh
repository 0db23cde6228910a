#!/usr/bin/env bash
# Remakes the sound and picture fixtures with sox and ImageMagick (kept in git; run by hand).
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert
tone() {  # name rate channels bits encoding
  sox -n -r "$2" -c "$3" -b "$4" -e "$5" "$1.wav" synth 0.01 sine 1000 sine 1500 vol 0.5
  sox "$1.wav" -t raw -e signed -b 16 "$1.s16"
}
tone u8_mono_11025 11025 1 8 unsigned-integer
tone s16_mono_22050 22050 1 16 signed-integer
tone s16_stereo_44100 44100 2 16 signed-integer
sox -n -r 8000 -c 1 -b 24 -e signed-integer s24_mono_8000.wav synth 0.01 sine 1000
# 16-bit stereo written with the extensible header.
sox s16_stereo_44100.wav -r 22050 ext_s16_stereo_22050.wav
python3 - <<'PY'
import struct
# Rewrite the fmt chunk of a plain 16-bit file as the extensible header with the PCM sub-format.
d = open('ext_s16_stereo_22050.wav', 'rb').read()
i = d.index(b'fmt ')
size = struct.unpack_from('<I', d, i + 4)[0]
tag, ch, rate, avg, align, bits = struct.unpack_from('<HHIIHH', d, i + 8)
guid = bytes([1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])
fmt = struct.pack('<HHIIHHHHI', 0xFFFE, ch, rate, avg, align, bits, 22, bits, 3) + guid
body = d[12:i] + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + d[i + 8 + size:]
open('ext_s16_stereo_22050.wav', 'wb').write(b'RIFF' + struct.pack('<I', len(body) + 4) + b'WAVE' + body)
PY
sox ext_s16_stereo_22050.wav -t raw -e signed -b 16 ext_s16_stereo_22050.s16
# Pictures: a 5 x 3 gradient so that rows and columns are told apart.
$IM -size 5x3 xc: -sparse-color bilinear '0,0 #FF0000 4,0 #00FF00 0,2 #0000FF 4,2 #FFFFFF' grad.png
$IM grad.png -type TrueColor BMP3:rgb24.bmp
$IM grad.png -alpha on -define bmp:format=bmp4 BMP:argb32.bmp
# More than 16 colours, so the palette takes 8 bits per pixel.
$IM -size 20x13 xc: -sparse-color bilinear '0,0 #FF0000 19,0 #00FF00 0,12 #0000FF 19,12 #FFFFFF' grad20.png
$IM grad20.png -type Palette -colors 64 BMP3:pal8.bmp
$IM pal8.bmp -type TrueColor txt:- > pal8.txt
# The 24-bit picture stored top row first (negative height), as some writers do.
python3 - <<'PY'
import struct
d = bytearray(open('rgb24.bmp', 'rb').read())
off = struct.unpack_from('<I', d, 10)[0]
w, h = struct.unpack_from('<ii', d, 18)
stride = (w * 3 + 3) // 4 * 4
rows = [d[off + r * stride: off + (r + 1) * stride] for r in range(h)]
d[off:off + h * stride] = b''.join(reversed(rows))
struct.pack_into('<i', d, 22, -h)
open('rgb24_topdown.bmp', 'wb').write(d)
PY
$IM grad.png -type TrueColor txt:- > grad.txt
