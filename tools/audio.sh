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
  if command -v pulseaudio >/dev/null; then
    pulseaudio --kill >/dev/null 2>&1 || true
    # The server writes into its folder while it goes: wait for it before removing the folder.
    for _ in $(seq 50); do pulseaudio --check >/dev/null 2>&1 || break; sleep 0.1; done
  fi
  # Only the runtime folder made here is removed, never one handed in; a failed removal of a
  # scratch folder must not fail the run.
  if [ -z "${KELVO_AUDIO_RUNTIME:-}" ] && [[ "${XDG_RUNTIME_DIR:-}" == /tmp/kelvo-pulse.* ]]; then
    rm -rf "$XDG_RUNTIME_DIR" 2>/dev/null || true
  fi
}
