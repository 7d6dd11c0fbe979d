# Shared by the scripts: installs the Debian packages the build needs when they are
# missing, then leaves the caller in the project root.
set -euo pipefail

VELT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$VELT_ROOT"

velt_missing_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]:-}"
}

# velt_require_packages pkg...: installs the missing ones (as root) or explains what to do.
velt_require_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0  # not a Debian system: trust the toolchain
  local missing
  missing="$(velt_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = "0" ]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    apt-get install -y $missing || { apt-get update && apt-get install -y $missing; }
  else
    echo "These packages are missing: $missing" >&2
    echo "Install them first: sudo apt-get install -y $missing" >&2
    exit 1
  fi
}

VELT_BUILD_PACKAGES=(cmake ninja-build g++ libicu-dev libgtest-dev libgmock-dev libbenchmark-dev ccache)

# Peers the tests and benchmarks compare with when they are there (the raw implode and
# explode of libstorm for the decompressor). Installed when possible; without them those
# comparisons are skipped and the committed test data still runs.
VELT_PEER_PACKAGES=(libstorm-dev)

velt_offer_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  [ "$(id -u)" = "0" ] || return 0
  local missing
  missing="$(velt_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  # shellcheck disable=SC2086
  (velt_require_packages $missing) || echo "Optional packages not installed: $missing (their comparisons are skipped)" >&2
}

velt_require_build_packages() {
  velt_require_packages "${VELT_BUILD_PACKAGES[@]}"
  velt_offer_packages "${VELT_PEER_PACKAGES[@]}"
}

VELT_JOBS="${VELT_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# A locale whose decimal separator is a comma, so that the tests of locale-independent
# number handling run for real. Generated when missing (as root, quietly); the tests
# skip that case when it cannot be had.
velt_ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ "$(id -u)" = "0" ] || return 0
  [ -e /usr/share/i18n/locales/de_DE ] || velt_require_packages locales || return 0
  command -v localedef >/dev/null 2>&1 || return 0
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
}
