# Dear ImGui (Debian's libimgui-dev) with its GLFW and OpenGL 3 backends, which the package
# ships as example sources.
pkg_check_modules(IMGUI REQUIRED imgui)
pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
find_package(OpenGL REQUIRED)
set(OV_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
add_library(ov_gui STATIC ${OV_IMGUI_BACKENDS}/imgui_impl_glfw.cpp ${OV_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp)
target_include_directories(ov_gui SYSTEM PUBLIC ${IMGUI_INCLUDE_DIRS} /usr/include/imgui/backends)
target_link_libraries(ov_gui PUBLIC ${IMGUI_LINK_LIBRARIES} PkgConfig::GLFW OpenGL::GL ${CMAKE_DL_LIBS})
target_compile_options(ov_gui PRIVATE -w)
# ImGui 1.86's GL loader fills its 54 entry points through a 53-slot array view of a union
# whose storage holds all 54: out of the array's bounds but inside the object. Not ours to
# change, so the bounds check is off for the toolkit's own sources only.
if(OV_SANITIZE)
  target_compile_options(ov_gui PRIVATE -fno-sanitize=bounds)
endif()
