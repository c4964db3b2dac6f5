#!/usr/bin/env bash
# Builds the Debian packages of Quillmark on a fresh Debian machine
# (quillmark: the app and its command line; quillmark-devservice: the
# development service): installs what it needs (apt-get, as root or with
# sudo), builds a Release in build-pkg with the distribution's hardening
# flags, runs cpack, lists the packages, validates the desktop entry, the
# AppStream metainfo and the polkit action as the package installs them,
# and runs lintian --pedantic on both.
#
#   scripts/package.sh [--install-test]
#
# --install-test then installs the packages with apt-get, checks that the
# programs start (quillmark --version, a window offscreen, the CLI and the
# development service) and removes them again (apt-get purge).
# JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

install_test=0
for arg in "$@"; do
  case "$arg" in
    --install-test) install_test=1 ;;
    -h | --help)
      sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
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

# The build's packages, then the packaging tools: dpkg-shlibdeps and
# dpkg-buildflags (dpkg-dev), help2man for the manual pages, and the
# validators.
bash scripts/setup.sh
tools=(dpkg-dev help2man lintian desktop-file-utils appstream libxml2-utils)
missing=()
for p in "${tools[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "package: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The distribution's hardening (fortified functions, stack protector,
# relro and bindnow) as dpkg-buildflags gives it; no compiler ident section
# in the binaries.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -fno-ident"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"

rm -f "$build"/quillmark_*.deb "$build"/quillmark-devservice_*.deb
(cd "$build" && cpack -G DEB)
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
found=("$build"/quillmark_*.deb)
deb="${found[0]}"
found=("$build"/quillmark-devservice_*.deb)
devdeb="${found[0]}"
for f in "$deb" "$devdeb"; do
  if [ ! -f "$f" ]; then
    echo "package: cpack made no $(basename "$f") in $build" >&2
    exit 1
  fi
done
deb="$(absolute "$deb")"
devdeb="$(absolute "$devdeb")"

for f in "$deb" "$devdeb"; do
  echo
  echo "== $f"
  dpkg-deb --info "$f"
  echo
  dpkg-deb --contents "$f"
done
echo

# The files as the package installs them.
tree="$(mktemp -d)"
cleanup() { rm -rf "$tree"; }
trap cleanup EXIT
dpkg-deb --extract "$deb" "$tree"
devtree="$tree/devservice"
mkdir "$devtree"
dpkg-deb --extract "$devdeb" "$devtree"

failed=0
fail() {
  echo "package: FAILED: $*" >&2
  failed=1
}

id=org.quillmark.Quillmark
expected=(
  usr/bin/quillmark usr/bin/quillmark-cli
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  usr/share/polkit-1/actions/org.quillmark.policy "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/doc/quillmark/copyright usr/share/doc/quillmark/changelog.gz
  usr/lib/quillmark/plugins/quillmark-phonenumbers.so
  usr/share/man/man1/quillmark.1.gz usr/share/man/man1/quillmark-cli.1.gz
)
for size in 16 24 32 48 64 128 256 512; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
tables=("$build"/quillmark_*.qm)
[ -f "${tables[0]}" ] || fail "the build made no translation tables"
for qm in "${tables[@]}"; do expected+=("usr/share/quillmark/translations/$(basename "$qm")"); done
for f in "${expected[@]}"; do
  [ -e "$tree/$f" ] || fail "the package has no /$f"
done
[ -e "$tree/usr/bin/quillmark-devservice" ] && fail "the app's package brings the development service"
for f in usr/bin/quillmark-devservice usr/share/man/man1/quillmark-devservice.1.gz \
  usr/share/doc/quillmark-devservice/copyright usr/share/doc/quillmark-devservice/changelog.gz; do
  [ -e "$devtree/$f" ] || fail "quillmark-devservice has no /$f"
done
if grep -q '^Qt6WebEngineWidgets_DIR:PATH=/' "$build/CMakeCache.txt" 2>/dev/null; then
  [ -e "$tree/usr/lib/quillmark/plugins/quillmark-webengine.so" ] || fail "the package has no web engine plugin"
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

echo "== lintian --pedantic"
# An error or a warning fails the package. What stays at the level of
# information, and why:
# - spelling-error-in-binary "upto" (quillmark): the contact list's own text
#   "Add upto 3 members", kept as the app has always said it;
# - spelling-error-in-binary "conect", "dont" (quillmark-devservice): the
#   Spanish "conectó" and the French "dont" of its help pages.
for f in "$deb" "$devdeb"; do
  out=$(lintian --pedantic --no-tag-display-limit "$f" 2>&1 || true)
  shown=$(grep -E '^[EWIP]: ' <<<"$out" || true)
  echo "$(basename "$f"):"
  if [ -n "$shown" ]; then sed 's/^/  /' <<<"$shown"; else echo "  clean"; fi
  if grep -qE '^[EW]: ' <<<"$shown"; then fail "lintian reports errors or warnings for $(basename "$f")"; fi
done

if [ "$failed" -ne 0 ]; then exit 1; fi

if [ "$install_test" -eq 1 ]; then
  echo
  echo "== installing $deb"
  # Without the recommended packages: what it depends on must be enough.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$deb" "$devdeb"
  removed=0
  remove() {
    if [ "$removed" -eq 0 ]; then
      removed=1
      echo "== removing quillmark (apt-get purge)"
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq quillmark quillmark-devservice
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
echo "package: $devdeb"
