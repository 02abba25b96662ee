# Sourced by the reader build's scripts: the cache folder outside the checkout
# that keeps the cross toolchain and the ARM sysroot between builds.
QUENDA_CACHE=${QUENDA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenda}
mkdir -p "$QUENDA_CACHE" || {
    echo "cannot make the cache folder $QUENDA_CACHE" >&2
    exit 1
}
