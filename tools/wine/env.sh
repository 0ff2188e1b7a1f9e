# Sourced by the Wine tools: the environment every Wine run of the tests shares. Expects
# WINEPREFIX to be set.
export WINEARCH=win64
# Quiet, and none of the runtime installers, desktop menu entries or browser a prefix would get.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The prefix's links to the user's folders (Desktop, Documents) point into the prefix itself.
export HOME="$WINEPREFIX/home"
mkdir -p "$HOME"
# The Windows name of a file here: drive Z: is the root of the file system in every prefix.
windows_path() { local p; p=$(realpath -m "$1"); printf 'Z:%s' "${p//\//\\}"; }
