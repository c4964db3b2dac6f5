#!/usr/bin/env bash
# Builds the Debian package of Quillmark on a fresh Debian machine:
# installs what it needs (apt-get, as root or with sudo), builds a Release
# in build-pkg, runs cpack, lists the package and validates the desktop
# entry, the AppStream metainfo and the polkit action as the package
# installs them.
#
#   scripts/package.sh [--install-test]
#
# --install-test then installs the package with apt-get, checks that the
# programs start (quillmark --version, a window offscreen, the CLI and the
# development service) and removes it again (apt-get purge).
# JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

install_test=0
for arg in "$@"; do
  case "$arg" in
    --install-test) install_test=1 ;;
    -h | --help)
      sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "package: unknown option $arg (see --help)" >&2
      exit 2
      ;;
  esac
done
jobs="${JOBS:-$(nproc)}"
build="build-pkg"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The build's packages, then the packaging tools: dpkg-shlibdeps (dpkg-dev)
# and the validators.
bash scripts/setup.sh
tools=(dpkg-dev desktop-file-utils appstream libxml2-utils)
missing=()
for p in "${tools[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "package: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"

rm -f "$build"/quillmark_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/quillmark_*.deb)
deb="${debs[0]}"
if [ ! -f "$deb" ]; then
  echo "package: cpack made no quillmark_*.deb in $build" >&2
  exit 1
fi
deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"

echo
echo "== $deb"
dpkg-deb --info "$deb"
echo
dpkg-deb --contents "$deb"
echo

# The files as the package installs them.
tree="$(mktemp -d)"
cleanup() { rm -rf "$tree"; }
trap cleanup EXIT
dpkg-deb --extract "$deb" "$tree"

failed=0
fail() {
  echo "package: FAILED: $*" >&2
  failed=1
}

id=org.quillmark.Quillmark
expected=(
  usr/bin/quillmark usr/bin/quillmark-cli usr/bin/quillmark-devservice
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  usr/share/polkit-1/actions/org.quillmark.policy "usr/share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 24 32 48 64 128 256 512; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
tables=("$build"/quillmark_*.qm)
[ -f "${tables[0]}" ] || fail "the build made no translation tables"
for qm in "${tables[@]}"; do expected+=("usr/share/quillmark/translations/$(basename "$qm")"); done
for f in "${expected[@]}"; do
  [ -e "$tree/$f" ] || fail "the package has no /$f"
done
if grep -q '^Qt6WebEngineWidgets_DIR:PATH=/' "$build/CMakeCache.txt" 2>/dev/null; then
  [ -e "$tree/usr/lib/quillmark/quillmark-webengine.so" ] || fail "the package has no web engine plugin"
fi

echo "== desktop-file-validate"
# It exits 0 for hints and warnings: anything it prints counts.
if out=$(desktop-file-validate "$tree/usr/share/applications/$id.desktop" 2>&1) && [ -z "$out" ]; then
  echo "ok"
else
  echo "$out"
  fail "desktop-file-validate"
fi

echo "== appstreamcli validate --no-net"
if out=$(appstreamcli validate --no-net "$tree/usr/share/metainfo/$id.metainfo.xml" 2>&1); then
  echo "$out"
  if grep -qE '^[EW]: ' <<<"$out"; then fail "appstreamcli reports errors or warnings"; fi
else
  echo "$out"
  fail "appstreamcli validate"
fi

echo "== xmllint (polkit action)"
# Against polkit's DTD where polkitd is installed, else well-formed only.
policy="$tree/usr/share/polkit-1/actions/org.quillmark.policy"
dtd=/usr/share/polkit-1/policyconfig-1.dtd
if [ -f "$dtd" ]; then
  if xmllint --noout --nonet --dtdvalid "$dtd" "$policy"; then echo "ok (valid under $dtd)"; else fail "the polkit action does not follow $dtd"; fi
else
  if xmllint --noout --nonet "$policy"; then echo "ok (well-formed; $dtd is missing, polkitd is not installed)"; else fail "the polkit action is not well-formed XML"; fi
fi

if [ "$failed" -ne 0 ]; then exit 1; fi

if [ "$install_test" -eq 1 ]; then
  echo
  echo "== installing $deb"
  # Without the recommended packages: what it depends on must be enough.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$deb"
  removed=0
  remove() {
    if [ "$removed" -eq 0 ]; then
      removed=1
      echo "== removing quillmark (apt-get purge)"
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq quillmark
    fi
  }
  trap 'remove; cleanup' EXIT
  # The programs run with folders of their own, so the test leaves the
  # user's settings alone.
  home="$tree/home"
  mkdir -m 0700 "$home"
  run() { env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
    QUILLMARK_SECRETS_FILE=1 QT_QPA_PLATFORM=offscreen "$@"; }
  version=$(run /usr/bin/quillmark --version)
  echo "$version"
  [[ "$version" == "Quillmark "* ]] || fail "quillmark --version printed '$version'"
  run /usr/bin/quillmark-cli --help >/dev/null || fail "quillmark-cli --help"
  run /usr/bin/quillmark-devservice --help >/dev/null || fail "quillmark-devservice --help"
  # The window, drawn offscreen and saved after two seconds.
  if run timeout 60 /usr/bin/quillmark --screenshot "$home/window.png" --after 2 && [ -s "$home/window.png" ]; then
    echo "quillmark opened its window ($(stat -c %s "$home/window.png") bytes of PNG)"
  else
    fail "quillmark did not start and draw its window"
  fi
  remove
  if [ "$failed" -ne 0 ]; then exit 1; fi
fi
echo
echo "package: $deb"
