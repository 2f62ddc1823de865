# shellcheck shell=bash
# What publishing a release site and proving it share, for scripts to source.
# shellcheck source=packaging/kinds.sh
[[ -z ${numexp_read_packaging_site_common:-} ]] || return 0  # read once, however many files source it
numexp_read_packaging_site_common=1
source "$(dirname "${BASH_SOURCE[0]}")/../kinds.sh"  # and fail, as_scratch_root, scratch_apt

# site_sign GPG_OPTIONS... signs with the release key NUMEXP_SIGNING_KEY names.
site_sign() {
  gpg --batch --yes --quiet --local-user "$NUMEXP_SIGNING_KEY" "$@"
}

# key_fingerprints KEYRING prints the fingerprint of each primary key of the key file KEYRING.
key_fingerprints() {
  gpg --batch --show-keys --with-colons "$1" 2>/dev/null | awk -F: '
    $1 == "pub" { primary = 1 } $1 == "sub" { primary = 0 } $1 == "fpr" && primary { print $10 }'
}
