#!/usr/bin/env bash
# Fails when a layer includes a layer above it, or when game code includes platform headers.
# Order: engine -> game_assets -> salon -> tutorial -> content -> app; engine/gl is for app only.
set -u
root=${1:-.}
cd "$root" || exit 2
status=0
check() {  # folder, forbidden include pattern, why
  local hits
  hits=$(grep -rnE "#include *[<\"]($2)" "$1" --include='*.h' --include='*.cpp' 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "layering: $3"
    echo "$hits"
    status=1
  fi
}
check engine 'game_assets/|salon/|tutorial/|content/|app/' "engine must not include game code"
check engine/core 'engine/gl/' "only app uses engine/gl"
check game_assets 'salon/|tutorial/|content/|app/|engine/gl/' "game_assets sits below the salon"
check salon 'tutorial/|content/|app/|engine/gl/' "salon must not include the layers above it"
check tutorial 'content/|app/|engine/gl/' "tutorial must not include the layers above it"
check content 'app/|engine/gl/' "content must not include the program"
for d in game_assets salon tutorial content; do
  check "$d" 'SDL|GL/|epoxy|sqlite3|imgui|fstream|cstdio|stdio\.h|filesystem' \
    "game code sees the engine's interfaces only, never SDL, OpenGL, SQLite or files"
done
exit $status
