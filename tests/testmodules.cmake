# Small modules for the loader's tests: a good one, one built for another interface version,
# and one that does not let itself be unloaded.
function(cadhost_tiny_module NAME)
  add_library(${NAME} MODULE ${CMAKE_CURRENT_SOURCE_DIR}/testmodules/TinyModule.cpp)
  set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".arx")
  target_compile_options(${NAME} PRIVATE ${PROJECT_WARNINGS} -fvisibility=hidden -fvisibility-inlines-hidden)
  target_compile_definitions(${NAME} PRIVATE ${ARGN})
  target_link_libraries(${NAME} PRIVATE cadhost)
  target_link_options(${NAME} PRIVATE -Wl,--no-undefined)
endfunction()

cadhost_tiny_module(tiny_module TINY_API_VERSION=0x00120000u)
cadhost_tiny_module(tiny_module_v17 TINY_API_VERSION=0x00110000u)
cadhost_tiny_module(tiny_module_locked TINY_API_VERSION=0x00120000u TINY_LOCKED)

foreach(TARGET_NAME cadhost_tests program_tests)
  if(TARGET ${TARGET_NAME})
    add_dependencies(${TARGET_NAME} tiny_module tiny_module_v17 tiny_module_locked)
    target_compile_definitions(${TARGET_NAME} PRIVATE
      TINY_MODULE_ARX="$<TARGET_FILE:tiny_module>"
      TINY_MODULE_V17_ARX="$<TARGET_FILE:tiny_module_v17>"
      TINY_MODULE_LOCKED_ARX="$<TARGET_FILE:tiny_module_locked>")
  endif()
endforeach()
