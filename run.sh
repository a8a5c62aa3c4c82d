#!/usr/bin/env bash
# Installs what is missing, builds, starts the bundled data server on loopback
# and then the program. The server stops when the program exits.
source "$(dirname "$0")/scripts/common.sh"

fux_install_packages
fux_build "$FUX_BUILD"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt): FUX 08/09 braucht eine grafische Sitzung."
  exit 1
fi

server_log="$(mktemp)"
"$FUX_BUILD/server/fux-dataserver" --port 0 "$@" >"$server_log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$server_log"' EXIT

# The server prints the address it listens on once it is ready.
address=""
for _ in $(seq 1 100); do
  address="$(grep -oE '127\.0\.0\.1:[0-9]+' "$server_log" | head -n 1 || true)"
  [ -n "$address" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$server_log"; exit 1; }
  sleep 0.1
done
[ -n "$address" ] || { echo "Der Datenserver ist nicht gestartet."; cat "$server_log"; exit 1; }

# Point the program at the bundled server unless the user chose a server.
if [ -z "$("$FUX_BUILD/tools/fuxctl" get Server Host "")" ] || [ -n "${FUX_BUNDLED_HOST_SET:-}" ]; then
  "$FUX_BUILD/tools/fuxctl" set Server Host "$address"
  "$FUX_BUILD/tools/fuxctl" set Server BundledHost "$address"
elif [ "$("$FUX_BUILD/tools/fuxctl" get Server Host "")" = "$("$FUX_BUILD/tools/fuxctl" get Server BundledHost "")" ]; then
  # The stored host is the one an earlier run of this script wrote: follow the new port.
  "$FUX_BUILD/tools/fuxctl" set Server Host "$address"
  "$FUX_BUILD/tools/fuxctl" set Server BundledHost "$address"
fi

# "--today DATE" for the server sets the program's day as well, unless FUX_TODAY chose one.
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [ "${args[i]}" = "--today" ] && [ -z "${FUX_TODAY:-}" ]; then
    export FUX_TODAY="${args[i + 1]}"
  fi
done

"$FUX_BUILD/app/fux0809"
