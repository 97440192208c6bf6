#!/usr/bin/env bash
# Every language has every text: a language's file that lacks one, has one
# English has not, or fills in another number of {} stops the making of the
# texts with a line that names the file and the text; the real files make
# them.
set -euo pipefail
lang=$(cd "$(dirname "$0")/../../lang" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_texts() {  # make_texts DIR: the status of making the desktops' and the page's texts from DIR
    cmake -DOUT="$work/bomo_texts.h" -DLANGUAGES=en,ja -DDIR="$1" -P "$lang/texts.cmake" \
        >"$work/out" 2>&1 &&
        cmake -DFOR=page -DOUT="$work/web_texts.js" -DLANGUAGES=en,ja -DDIR="$1" \
            -DINSTRUCTION='Walk & strike "here"' -P "$lang/texts.cmake" >"$work/out" 2>&1
}

make_texts "$lang" || { cat "$work/out"; echo "the real files do not make the texts" >&2; exit 1; }
grep -q 'kLanguages{"en", "ja", }' "$work/bomo_texts.h" || { echo "no Japanese in the texts" >&2; exit 1; }
# The page's table is JavaScript that holds each language's texts, the
# game's own filled in, and none of the page's texts in the desktops'.
python3 - "$work/web_texts.js" <<'PY'
import json, re, sys
tables, language = {}, None
for line in open(sys.argv[1], encoding="utf-8"):
    if m := re.fullmatch(r"  (\w+): \{\n", line):
        language = tables.setdefault(m[1], {})
    elif m := re.fullmatch(r"    '([^']+)': (\".*\"),\n", line):
        language[m[1]] = json.loads(m[2])  # a JavaScript string here is JSON's
en, ja = tables["en"], tables["ja"]
assert en["keys.instruction"] == 'Walk & strike "here"', en["keys.instruction"]
assert list(en) == list(ja), "the languages' names differ"
assert ja["row.play_again"] != en["row.play_again"], "no Japanese"
PY
if grep -q 'Play again' "$work/bomo_texts.h"; then
    echo "the page's texts are in the desktops' table" >&2
    exit 1
fi

# planted EDIT EXPECTED: Japanese edited by the python expression EDIT (on
# `t`, the file's texts) must be refused with EXPECTED.
planted() {
    mkdir -p "$work/planted"
    cp "$lang/en.json" "$work/planted/en.json"
    python3 - "$lang/ja.json" "$work/planted/ja.json" "$1" <<'PY'
import json, sys
t = json.load(open(sys.argv[1], encoding="utf-8"))
exec(sys.argv[3])
json.dump(t, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
    if make_texts "$work/planted"; then
        echo "a planted fault was not refused: $1" >&2
        exit 1
    fi
    grep -qF "$2" "$work/out" || { cat "$work/out"; echo "expected: $2" >&2; exit 1; }
}

planted 'del t["refused.scale"]' "lang/ja.json has no text for 'refused.scale'"
planted 't["refused.scaling"] = "x"' "lang/ja.json: 'refused.scaling' is no text of lang/en.json"
planted 't["refused.pace"] = "--pace"' "lang/ja.json: 'refused.pace' fills in 0 {}, English 1"
planted 't["refused"] = "{}: {}"' "lang/ja.json: 'refused' fills in 2 {}, English 3"
planted 'del t["page"]["row.share"]' "lang/ja.json has no text for 'row.share'"
planted 't["page"]["row.best"] = "ベスト"' "lang/ja.json: 'row.best' fills in 0 {}, English 1"
echo "texts agree: ok"
