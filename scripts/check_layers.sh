#!/usr/bin/env bash
# Checks the include directions of the layers: every project include ("dir/file.h") of a source file
# must be allowed for the folder the file lives in. Prints each wrong include and fails when there is
# one. Usage: scripts/check_layers.sh [file...] (default: every tracked .h and .cpp).
#
#   util/                 util only (the standard library and rapidjson come in with <...>)
#   engine/               engine, util; only engine/sdl includes engine/sdl
#   core/                 engine/platform, engine/base, the label type, the sprite-sheet cache (the
#                         sheet reference counts), util, core
#   frame/                engine, core, services, util, frame
#   services/             engine, core, util, services
#   popups/               engine, core, frame, services, util, popups
#   menus/                engine, core, frame, popups, services, util, menus
#   puzzles/common/       util, puzzles/common (its view/ folder also the engine and the core)
#   puzzles/drivers/      util, puzzles/common, the models of every family (no view)
#   puzzles/<family>/     the models: util, puzzles/common, their own family's models
#   .../view/             the screens: engine, core, frame, services, util, puzzles/common, their
#                         own family
#   puzzles/screens/      engine, core, puzzles
#   tools/                engine/platform, core, util, tools
#   jni/                  engine, core, services, util, jni (the host bridge's transport)
#   app/, tests/, bench/  anything of the project
set -euo pipefail
cd "$(dirname "$0")/.."

allowed() {  # allowed FILE INCLUDE -> status 0 when FILE may include INCLUDE
    local f=$1 inc=$2
    [ "$inc" = "build_config.h" ] && return 0
    case $f in
        app/* | tests/* | bench/*) return 0 ;;
        util/*) [[ $inc == util/* ]] ;;
        engine/sdl/*) [[ $inc == engine/* || $inc == util/* ]] ;;
        engine/*) [[ ($inc == engine/* && $inc != engine/sdl/*) || $inc == util/* ]] ;;
        core/*)
            [[ $inc == engine/platform/* || $inc == engine/base/* || $inc == engine/nodes/label.h ||
                $inc == engine/nodes/sprite_frame_cache.h || $inc == util/* || $inc == core/* ]] ;;
        frame/*) [[ $inc =~ ^(engine/|core/|services/|util/|frame/) && $inc != engine/sdl/* ]] ;;
        services/*) [[ $inc =~ ^(engine/|core/|util/|services/) && $inc != engine/sdl/* ]] ;;
        # The how-to-play popup spells its samples with the word game's letter tile.
        popups/*) [[ ($inc =~ ^(engine/|core/|frame/|services/|util/|popups/) && $inc != engine/sdl/*) ||
                         $inc == puzzles/slide/word/view/character.h ]] ;;
        menus/*) [[ $inc =~ ^(engine/|core/|frame/|popups/|services/|util/|menus/) && $inc != engine/sdl/* ]] ;;
        puzzles/common/view/*) [[ $inc =~ ^(engine/|core/|util/|puzzles/common/) && $inc != engine/sdl/* ]] ;;
        puzzles/common/*) [[ ($inc == puzzles/common/* && $inc != */view/*) || $inc == util/* ]] ;;
        puzzles/drivers/*) [[ $inc != */view/* && $inc =~ ^(util/|puzzles/) && $inc != puzzles/screens/* ]] ;;
        puzzles/screens/*) [[ $inc =~ ^(engine/|core/|puzzles/) && $inc != engine/sdl/* ]] ;;
        puzzles/*/*/view/* | puzzles/*/view/*)
            local family=${f#puzzles/}
            family=${family%%/*}
            [[ ($inc =~ ^(engine/|core/|frame/|services/|util/|puzzles/common/) && $inc != engine/sdl/*) ||
                $inc == puzzles/$family/* ]] ;;
        puzzles/*)
            local family=${f#puzzles/}
            family=${family%%/*}
            [[ $inc != */view/* && ($inc == util/* || $inc == puzzles/common/* || $inc == puzzles/$family/*) ]] ;;
        tools/*) [[ $inc == engine/platform/* || $inc =~ ^(core/|util/|tools/) ]] ;;
        jni/*) [[ $inc =~ ^(engine/|core/|services/|util/|jni/) && $inc != engine/sdl/* ]] ;;
        *) return 0 ;;
    esac
}

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
bad=0
for f in "${files[@]}"; do
    while IFS=: read -r line inc; do
        if ! allowed "$f" "$inc"; then
            echo "$f:$line: includes \"$inc\", which its layer may not use"
            bad=$((bad + 1))
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f" | sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done
if [ $bad -gt 0 ]; then
    echo "layering check: $bad wrong include(s)"
    exit 1
fi
echo "layering check: ${#files[@]} files, every include in its layer"
