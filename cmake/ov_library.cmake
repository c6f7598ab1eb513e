# ov_library(<folder> [DEPS <folder>...] [LINK <target>...])
# One layer of the code: every .cpp under <folder>/ (sub-folders included) becomes the static
# library ov_<folder>. DEPS names the layers it builds on (ov_<dep>, linked publicly, so a
# layer sees everything below it); LINK names outside libraries. Every layer includes by path
# from the source root ("engine/pack.h"); scripts/check_includes keeps the includes pointing
# down only. A layer's internal/ headers compile only where OV_INSIDE_<LAYER> is defined: in the
# layer itself (privately), its tests and the white-box programs (ov_inside_layers), so another
# layer that reaches into them fails to build. A folder without sources yet is an interface
# library, so its dependents link.
# ov_inside_layers(<target> <folder>...): lets <target> include the internal headers of the
# layers <folder>.
function(ov_inside_layers target)
  foreach(folder ${ARGN})
    string(TOUPPER ${folder} layer)
    target_compile_definitions(${target} PRIVATE OV_INSIDE_${layer})
  endforeach()
endfunction()

function(ov_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LINK" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/${folder}/main\\.cpp$")
  set(deps "")
  foreach(dep ${ARG_DEPS})
    list(APPEND deps ov_${dep})
  endforeach()
  if(srcs)
    add_library(ov_${folder} STATIC ${srcs})
    target_include_directories(ov_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
    ov_inside_layers(ov_${folder} ${folder})
    target_link_libraries(ov_${folder} PUBLIC ${deps} ${ARG_LINK})
  else()
    add_library(ov_${folder} INTERFACE)
    target_include_directories(ov_${folder} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(ov_${folder} INTERFACE ${deps} ${ARG_LINK})
  endif()
endfunction()
