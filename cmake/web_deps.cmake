# The browser build's libraries come from the prefix that scripts/setup_web.sh fills, named by
# SALON_WEB_DEPS, and from nowhere else. Emscripten's sysroot has package files of its own (its
# SDL2 one turns on -sUSE_SDL=2, which tries to download a port into a frozen cache), so each
# package's folder is set here, whatever an earlier configure left in the cache.
set(_web_deps "$ENV{SALON_WEB_DEPS}")
set(_web_packages SDL2 SDL2_image SDL2_mixer SDL2_ttf box2d)
set(_web_ok TRUE)
foreach(_pkg IN LISTS _web_packages)
  if(_web_deps STREQUAL "" OR NOT IS_DIRECTORY "${_web_deps}/lib/cmake/${_pkg}")
    set(_web_ok FALSE)
  endif()
endforeach()
if(NOT _web_ok)
  message(FATAL_ERROR "SALON_WEB_DEPS (\"${_web_deps}\") is not the folder of libraries that "
                      "scripts/setup_web.sh builds; run export SALON_WEB_DEPS=\"$(bash scripts/setup_web.sh)\" "
                      "and configure again")
endif()
foreach(_pkg IN LISTS _web_packages)
  set(${_pkg}_DIR "${_web_deps}/lib/cmake/${_pkg}" CACHE PATH "" FORCE)
endforeach()
set(nlohmann_json_DIR "${_web_deps}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)
set(glm_DIR "${_web_deps}/share/cmake/glm" CACHE PATH "" FORCE)
set(TWEENY_INCLUDE_DIR "${_web_deps}/include" CACHE PATH "" FORCE)
# SDL2_ttf's package finds freetype through CMake's own module, which keeps what it found the
# first time: found again, it comes from this prefix too.
foreach(_var FREETYPE_INCLUDE_DIR_freetype2 FREETYPE_INCLUDE_DIR_ft2build FREETYPE_LIBRARY_RELEASE
             FREETYPE_LIBRARY_DEBUG)
  unset(${_var} CACHE)
endforeach()
