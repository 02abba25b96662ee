# Sourced by the reader build's scripts: the reader's own SDK files to check
# and run against, in QUENDA_READER_SDK (default: ../shared/reader-sdk beside
# the checkout), and the framework libraries to hold the binary against:
# QUENDA_FIRMWARE_LIBRARIES (paths of libinkview.so, blank-separated) when
# set, else both firmwares' of that folder. reader_sdk is empty when the
# folder is missing.
reader_sdk=${QUENDA_READER_SDK:-$top/../shared/reader-sdk}
if [[ -d $reader_sdk/6.5/sysroot ]]; then
    reader_sdk=$(cd "$reader_sdk" && pwd)
else
    reader_sdk=
fi
firmware_libraries=()
if [[ -n ${QUENDA_FIRMWARE_LIBRARIES:-} ]]; then
    read -r -a firmware_libraries <<<"$QUENDA_FIRMWARE_LIBRARIES"
elif [[ -n $reader_sdk ]]; then
    firmware_libraries=("$reader_sdk"/6.5/sysroot/usr/local/lib/libinkview.so
        "$reader_sdk"/5.19/sysroot/usr/local/lib/libinkview.so)
fi
