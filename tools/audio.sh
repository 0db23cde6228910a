#!/usr/bin/env bash
# A private PulseAudio server with one null sink; the tests record its monitor.
start_null_sink() {
  export XDG_RUNTIME_DIR="${KELVO_AUDIO_RUNTIME:-$(mktemp -d /tmp/kelvo-pulse.XXXXXX)}"
  chmod 700 "$XDG_RUNTIME_DIR"
  export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
  mkdir -p "$PULSE_RUNTIME_PATH"
  export HOME="${HOME:-$XDG_RUNTIME_DIR}"
  if ! command -v pulseaudio >/dev/null; then
    echo "pulseaudio not installed: sound tests will play on the silent device" >&2
    return 0
  fi
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit \
    -n --load="module-null-sink sink_name=kelvo_null" \
    --load="module-native-protocol-unix" >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if pactl info >/dev/null 2>&1; then
    pactl set-default-sink kelvo_null >/dev/null 2>&1 || true
    export KELVO_NULL_SINK=kelvo_null
    echo "PulseAudio null sink started"
  else
    echo "PulseAudio did not start: sound tests will play on the silent device" >&2
  fi
}

stop_null_sink() {
  command -v pulseaudio >/dev/null && pulseaudio --kill >/dev/null 2>&1 || true
  # Only the runtime folder made here is removed, never one handed in.
  if [ -z "${KELVO_AUDIO_RUNTIME:-}" ] && [[ "${XDG_RUNTIME_DIR:-}" == /tmp/kelvo-pulse.* ]]; then
    rm -rf "$XDG_RUNTIME_DIR"
  fi
}
