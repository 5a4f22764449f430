#!/bin/sh
# Writes the Debian change log a package of ours carries, compressed, from CHANGELOG.md's top
# entry: `tools/debian-changelog.sh CHANGELOG.md "NAME <MAIL>" OUT.gz`. The changes themselves
# stay in CHANGELOG.md, which the package installs beside it. gzip -n leaves out the time, so
# the same source gives the same file.
set -eu
top=$(grep -m1 -E '^## \[[0-9]+\.[0-9]+\.[0-9]+\] - [0-9]{4}-[0-9]{2}-[0-9]{2}' "$1") || {
  echo "debian-changelog: $1 has no release entry" >&2
  exit 1
}
version=$(echo "$top" | sed 's/^## \[\([^]]*\)\].*/\1/')
date=$(echo "$top" | sed 's/.* - //')
printf 'brenquil (%s) unstable; urgency=medium\n\n  * What changed: CHANGELOG.md in this folder.\n\n -- %s  %s\n' \
  "$version" "$2" "$(date -R -u -d "$date")" | gzip -9n >"$3"
