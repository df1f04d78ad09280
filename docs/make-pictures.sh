#!/bin/sh
# Makes every picture of docs/ from the programs of a built tree, headless, each at scale 1
# and 2:
#
#   docs/make-pictures.sh BUILD_DIR [OUT_DIR]     (OUT_DIR: docs/, beside this script)
#   docs/make-pictures.sh --list                  the names of the pictures it makes
#
# A picture is a program shown on the headless screen, optionally driven by a script of
# docs/pictures/ first (see host/script.hpp for the language). Nothing here depends on the
# machine beyond the built tree: the programs find their own files beside themselves.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/pictures"

# One line a picture: NAME PROGRAM [ARGUMENTS...]; PROGRAM is relative to the build tree,
# and "@NAME" among the arguments stands for the script docs/pictures/NAME.script.
pictures() {
    cat <<'LIST'
host-demo host/host-demo
host-gallery host/host-gallery --page 1
host-gallery-page2 host/host-gallery --page 2
host-gallery-page3 host/host-gallery --page 3
gallery examples/gallery/vesk-gallery
gallery-chosen examples/gallery/vesk-gallery --script @gallery-chosen
gallery-menu examples/gallery/vesk-gallery --script @gallery-menu
gallery-minimized examples/gallery/vesk-gallery --script @gallery-minimized
gallery-lists examples/gallery/vesk-gallery --window LISTS
gallery-lists-selection examples/gallery/vesk-gallery --window LISTS --script @lists-selection
gallery-table-editing examples/gallery/vesk-gallery --window LISTS --script @table-editing
LIST
}

if [ "${1:-}" = "--list" ]; then
    pictures | while read -r name rest; do
        echo "$name-scale1.png"
        echo "$name-scale2.png"
    done
    exit 0
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [OUT_DIR] | --list" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
out=${2:-$here}
mkdir -p "$out"
out=$(cd "$out" && pwd)

pictures | while read -r name program rest; do
    if [ ! -x "$build/$program" ]; then
        echo "$0: $build/$program is not built" >&2
        exit 1
    fi
    # The list's words hold no blanks; a script's path may.
    set --
    for word in $rest; do
        case "$word" in
        @*) word="$scripts/${word#@}.script" ;;
        esac
        set -- "$@" "$word"
    done
    for scale in 1 2; do
        file="$out/$name-scale$scale.png"
        rm -f "$file"
        "$build/$program" --headless "$@" --screenshot "$file" --scale "$scale" >/dev/null
        if [ ! -s "$file" ]; then
            echo "$0: $name: no picture written" >&2
            exit 1
        fi
        echo "$file"
    done
done
