# recipe 4; emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 (); libsdl2 2.26.5+dfsg-1; libsdl2-image 2.6.3+dfsg-1; freetype 2.12.1+dfsg-5+deb12u4; libsdl2-ttf 2.20.1+dfsg-2; libsdl2-mixer 2.6.2+dfsg-2
# The configure checks' answers for the recipe above (scripts/web-deps writes them).
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
