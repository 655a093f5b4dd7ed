#!/usr/bin/env bash
# The layers' check refuses what the table forbids: an include reaching a higher layer through "../"
# (which the compiler would find beside the file), a layer its row does not name, and it passes a tree
# that keeps the table. Each case is a copy of the table and one small source file.
set -u
script="$1"
table="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# case: folder, file, include line, expected exit status
check() {
    local root="$work/$1"
    mkdir -p "$root/docs" "$root/$2"
    cp "$table" "$root/docs/architecture.md"
    mkdir -p "$root/$(dirname "$3")"
    printf '#include "%s"\n' "$4" > "$root/$3"
    python3 "$script" --root "$root" --list > "$root/out.txt" 2>&1
    local status=$?
    if [ "$status" -ne "$5" ]; then
        echo "FAIL: $3 including \"$4\" gave exit $status, expected $5"
        cat "$root/out.txt"
        failed=1
    fi
}

check up_relative gameplay gameplay/play.cpp ../shell/game_state.h 1
check up_named gameplay gameplay/play.cpp shell/game_state.h 1
check row_level_data level_data level_data/archive.cpp platform/system.h 1
check row_persistence persistence persistence/store.cpp platform/system.h 1
check relative_same_layer gameplay gameplay/rules/x.cpp ../play.h 1
check allowed gameplay gameplay/play.cpp presentation/sprite.h 0
check allowed_own gameplay gameplay/play.cpp gameplay/play.h 0
exit $failed
