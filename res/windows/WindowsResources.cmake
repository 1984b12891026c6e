# The program file's Windows resources: main icon, version record and manifest.
# Windows builds add them to the program from src/app/CMakeLists.txt:
#   kalimora_add_windows_resources(kalimora)

set(KALIMORA_WINDOWS_RES_DIR ${CMAKE_CURRENT_LIST_DIR})

# Writes the resource script into the build tree, with a target that writes the icon it names,
# and sets `rc_var` to the script's path. `embed_manifest`: whether the script carries the
# manifest itself (every toolchain but MSVC, whose linker writes a manifest of its own).
function(kalimora_windows_resource_script rc_var embed_manifest)
    set(out ${CMAKE_BINARY_DIR}/res/windows)
    set(ico ${out}/kalimora.ico)
    set(manifest ${KALIMORA_WINDOWS_RES_DIR}/kalimora.manifest)

    if(NOT TARGET kalimora_windows_icon)
        # Converted from the drawn 48 px icon (target `pictures`, see res/).
        add_executable(kalimora_make_icon ${PROJECT_SOURCE_DIR}/tools/make_icon/make_icon.cpp)
        target_link_libraries(kalimora_make_icon PRIVATE Qt6::Gui)
        add_custom_command(OUTPUT ${ico}
            COMMAND kalimora_make_icon ${CMAKE_BINARY_DIR}/res/pictures/icon.png ${ico}
            DEPENDS kalimora_make_icon pictures
            COMMENT "Writing the Windows icon"
            VERBATIM)
        add_custom_target(kalimora_windows_icon DEPENDS ${ico})
    endif()

    set(KALIMORA_RC_ICON ${ico})
    set(KALIMORA_RC_MANIFEST "")
    if(embed_manifest)
        # 1 = CREATEPROCESS_MANIFEST_RESOURCE_ID, 24 = RT_MANIFEST
        set(KALIMORA_RC_MANIFEST "1 24 \"${manifest}\"")
    endif()
    configure_file(${KALIMORA_WINDOWS_RES_DIR}/kalimora.rc.in ${out}/kalimora.rc @ONLY)
    set_source_files_properties(${out}/kalimora.rc PROPERTIES OBJECT_DEPENDS "${ico};${manifest}")
    set(${rc_var} ${out}/kalimora.rc PARENT_SCOPE)
endfunction()

function(kalimora_add_windows_resources target)
    if(MSVC)
        kalimora_windows_resource_script(rc FALSE)
        # The linker merges a listed .manifest source into the manifest it writes.
        target_sources(${target} PRIVATE ${rc} ${KALIMORA_WINDOWS_RES_DIR}/kalimora.manifest)
    else()
        kalimora_windows_resource_script(rc TRUE)
        target_sources(${target} PRIVATE ${rc})
    endif()
    add_dependencies(${target} kalimora_windows_icon)
endfunction()
