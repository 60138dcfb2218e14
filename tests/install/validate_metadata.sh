#!/usr/bin/env bash
# The desktop entry and the software centre's metainfo, as the distributions' tools read them:
# desktop-file-validate and appstreamcli validate (no network: the screenshots are not fetched).
# Exits 77 (skipped) only when a tool is missing; scripts/setup installs both.
#   validate_metadata.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
echo "1 passed, 0 failed"
