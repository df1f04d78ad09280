#!/usr/bin/env bash
# Builds examples/sample.dat, the resource file `./vesk.sh run` shows, from the text files in
# examples/sample/: each directory there becomes a directory of the storage and each file an
# object of the same name, with object IDs 1, 2, 3, ... in name order. The time stamps are
# fixed, so the same sources always give the same bytes.
#
#   examples/make_sample.sh [VESK]    VESK: the vesk tool (default build/release/tools/vesk)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vesk=${1:-$here/../build/release/tools/vesk}
if [ ! -x "$vesk" ]; then
    echo "make_sample: no vesk tool at $vesk; build it (./vesk.sh run) or name it" >&2
    exit 1
fi
vesk=$(cd "$(dirname "$vesk")" && pwd)/$(basename "$vesk")

out=$here/sample.dat
new=$out.new
rm -f "$new"
trap 'rm -f "$new"' EXIT
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1735689600}   # 2025-01-01 00:00:00 UTC

cd "$here/sample"
id=0
while IFS= read -r file; do
    id=$((id + 1))
    path="~$(printf '%s' "${file#./}" | tr '/' '~')"
    "$vesk" put "$new" "$path" --id "$id" <"$file"
done < <(find . -type f | LC_ALL=C sort)
"$vesk" check "$new" >/dev/null
mv "$new" "$out"
trap - EXIT
echo "make_sample: wrote $out"
"$vesk" tree "$out"
