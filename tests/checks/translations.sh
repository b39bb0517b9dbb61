#!/usr/bin/env bash
# Fails when a translation source is not up to the code's texts, naming the text: one the
# code has that a language lacks (added or changed in the code since), one a language
# holds that the code no longer has, one left unfinished or empty, or a translation that
# drops or adds a place holder (%1) of its text. lupdate is run on a copy of each source,
# never on the tree's own.
#   tests/checks/translations.sh TRANSLATIONS_FOLDER LUPDATE [LUPDATE_ARGUMENT...]
set -euo pipefail
folder="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
count=0
for source in "$folder"/tessara_*.ts; do
    copy="$work/$(basename "$source")"
    cp "$source" "$copy"
    "$@" -ts "$copy" >/dev/null
    count=$((count + 1))
    python3 - "$source" "$copy" <<'PYTHON' || status=1
import re
import sys
import xml.etree.ElementTree as ElementTree

def messages(path):
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            translation = message.find("translation")
            found[key] = (translation.text or "", translation.get("type", ""))
    return found

tree_path, code_path = sys.argv[1:]
tree = messages(tree_path)
code = messages(code_path)
language = tree_path.rsplit("/", 1)[-1]
problems = []
for key in sorted(code.keys() - tree.keys()):
    problems.append("the code's text %r of %s is not in it" % (key[1], key[0]))
for key in sorted(tree.keys() - code.keys()):
    problems.append("its text %r of %s is no longer in the code" % (key[1], key[0]))
for key, (text, kind) in sorted(tree.items()):
    if kind or not text:
        problems.append("%r of %s is %s" % (key[1], key[0], kind or "empty"))
    elif sorted(re.findall(r"%\d", text)) != sorted(re.findall(r"%\d", key[1])):
        problems.append("%r of %s has other place holders: %r" % (key[1], key[0], text))
for problem in problems:
    print("%s: %s" % (language, problem))
sys.exit(1 if problems else 0)
PYTHON
done
((count > 0)) || { echo "no translation sources in $folder" >&2; exit 1; }
if ((status == 0)); then
    echo "all $count translation sources hold every text of the code, each one translated"
fi
exit "$status"
