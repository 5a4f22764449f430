#!/bin/sh
# Writes the Debian change log a package of ours carries, compressed, for the release CMake read
# off CHANGELOG.md's top entry: `tools/debian-changelog.sh VERSION YYYY-MM-DD "NAME <MAIL>" OUT.gz`.
# The changes themselves stay in CHANGELOG.md, which the package installs beside it. gzip -n
# leaves out the time, so the same source gives the same file.
set -eu
[ $# -eq 4 ] || {
  echo "usage: debian-changelog.sh VERSION YYYY-MM-DD 'NAME <MAIL>' OUT.gz" >&2
  exit 2
}
# Apart, so that a date that is no day stops the build.
stamp=$(date -R -u -d "$2")
printf 'brenquil (%s) unstable; urgency=medium\n\n  * What changed: CHANGELOG.md in this folder.\n\n -- %s  %s\n' \
  "$1" "$3" "$stamp" | gzip -9n >"$4"
