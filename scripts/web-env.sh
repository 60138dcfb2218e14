# Sourced by the web scripts: the environment Debian's emscripten needs on these machines.
# emcc's JavaScript steps find their modules in Debian's node tree, whichever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# pkg-config looks only at the web libraries, never the host's.
export PKG_CONFIG_PATH=
# The host's ccache or compiler choice does not leak into the web build.
unset CC CXX CFLAGS CXXFLAGS LDFLAGS
