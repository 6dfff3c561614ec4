#!/usr/bin/env bash
# installed_programs.sh BUILD_DIR SOURCE_DIR VERSION gui|nogui
# Installs BUILD_DIR into a temporary prefix, moves the prefix (the programs find their data
# relative to themselves), and runs them from an empty folder.
set -euo pipefail
build=$1 source=$2 version=$3 gui=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/staged" >/dev/null
mv "$scratch/staged" "$scratch/prefix"
prefix=$scratch/prefix
bin=$prefix/bin
export TMPDIR=$scratch/tmp HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
mkdir -p "$TMPDIR" "$HOME" "$scratch/work"
cd "$scratch/work"

tools=(mpc80coltoxml xmltompc80col psvtoxml xmltopsv jsontoxml xmltojson
       valsubmit valgeneral valall validate valades readxmlpy)
for program in vantiro "${tools[@]}"; do
  [ -x "$bin/$program" ] || fail "$program is not installed"
  [ "$("$bin/$program" --version)" = "$program $version" ] || fail "$program --version"
done

# A conversion with each engine, and a validator, from a folder holding only the input.
cp "$source/tests/data/gui/sample.obs" input.obs
"$bin/vantiro" convert --to ades-xml-2022 input.obs -o own.xml || fail "vantiro convert"
"$bin/vantiro" convert --engine iau --to ades-xml-2022 input.obs -o iau.xml || fail "vantiro convert --engine iau"
grep -q '<ades version="2022">' iau.xml || fail "the iau engine's XML"
[ "$("$bin/valgeneral" iau.xml)" = "general is OK" ] || fail "valgeneral"
[ "$("$bin/vantiro" validate --schema general iau.xml)" = "general is OK" ] || fail "vantiro validate --schema"
rm valgeneral.file
[ "$(ls | sort | tr '\n' ' ')" = "iau.xml input.obs own.xml " ] || fail "files left in the working folder: $(ls)"
[ -z "$(ls -A "$TMPDIR")" ] || fail "files left in the temporary folder: $(ls -A "$TMPDIR")"
[ ! -e "$prefix/logs" ] || fail "the iau engine wrote into the prefix"
# The tools read the moved prefix's data: a broken stylesheet there breaks the validator.
echo broken > "$prefix/share/vantiro/data/xslt/xsd/generalxsd.xslt"
[ "$("$bin/valgeneral" iau.xml 2>/dev/null)" != "general is OK" ] || fail "valgeneral read data from elsewhere"
rm -f valgeneral.file

if command -v help2man >/dev/null; then
  for program in vantiro "${tools[@]}"; do
    [ -s "$prefix/share/man/man1/$program.1.gz" ] || fail "no man page for $program"
  done
  zcat "$prefix/share/man/man1/vantiro.1.gz" | grep -q 'convert' || fail "vantiro's man page lacks its commands"
fi

if [ "$gui" = gui ]; then
  [ -x "$bin/vantiro_gui" ] || fail "vantiro_gui is not installed"
  for asset in vantiro_logo.ico vantiro_logo.png vantiro_logo.svg; do
    [ -s "$prefix/share/vantiro/assets/$asset" ] || fail "no $asset"
  done
  [ -s "$prefix/share/icons/hicolor/scalable/apps/org.example.vantiro.svg" ] || fail "no scalable icon"
  [ -s "$prefix/share/icons/hicolor/48x48/apps/org.example.vantiro.png" ] || fail "no 48x48 icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.example.vantiro.desktop" || fail "desktop entry"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.example.vantiro.metainfo.xml" >/dev/null \
      || fail "metainfo"
  fi
  [ "$(QT_QPA_PLATFORM=offscreen "$bin/vantiro_gui" --version)" = "vantiro_gui $version" ] \
    || fail "vantiro_gui --version"
  # The window runs until stopped, and writes nothing beside the installed executable.
  status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$bin/vantiro_gui" input.obs 2>/dev/null || status=$?
  [ "$status" -eq 124 ] || fail "vantiro_gui ended with $status"
  [ ! -e "$bin/vantiro_settings.json" ] || fail "settings written beside the installed executable"
fi
echo "installed programs: OK"
