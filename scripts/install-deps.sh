#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libpugixml-dev libsimpleini-dev libxslt1-dev libxml2-dev fonts-dejavu-core
  libgmp-dev                 # the value page's Integer converter
  clang libclang-rt-14-dev   # fuzzing and sanitizer runs
  clang-format               # the formatting check
  openssl time               # cross-checks against openssl, memory figures
  libssl-dev                 # base64 of PEM and pasted input
  chromium-headless-shell    # the result page's browser test
  libcurl4-openssl-dev libgmime-3.0-dev  # result mails: POP3 client and message reader
  dovecot-core dovecot-pop3d             # the private POP3 server of the mail tests
  scdoc                      # manual pages: scdoc text turned into roff at build time
  desktop-file-utils appstream bash-completion file man-db   # the installation check
  shared-mime-info libglib2.0-bin   # the installation check: file types as the desktop sees them
  dpkg-dev debhelper lintian # the Debian packages: built by dpkg-buildpackage, checked by lintian
  ccache                     # the packages' second build, for the reproducibility check
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
