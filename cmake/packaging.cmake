# SPDX-License-Identifier: GPL-3.0-or-later
# What an installation holds beyond the programs: the tools, the manual pages made from
# each program's --help, the manual as HTML, the AppStream metadata, the copyright and
# changelog; and the Debian package (cmake --build build --target package).

set(ONDIVEX_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/ondivex)
install(TARGETS ondivex_picture ondivex_probe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ondivex_picture_full RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/ondivex)

# Manual pages, generated at build time from --help and --version.
find_program(ONDIVEX_HELP2MAN help2man)
find_program(ONDIVEX_GZIP gzip)
if(ONDIVEX_HELP2MAN AND ONDIVEX_GZIP)
  set(ondivex_man_pages)
  foreach(page "ondivex|Ondivex|study parametric surfaces: shading, apparent contour and curvature"
                "ondivex_picture|ondivex_picture|draw a parametric surface's pictures, mesh or contour study without a display"
                "ondivex_probe|ondivex_probe|print the numbers of a parametric surface's readout without a display")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 target)
    list(GET page 1 program)
    list(GET page 2 purpose)
    set(out ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${out}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${ONDIVEX_HELP2MAN} --no-info --section=1 "--name=${purpose}" --output=${out} $<TARGET_FILE:${target}>
      COMMAND ${ONDIVEX_GZIP} -9nf ${out}
      DEPENDS ${target}
      COMMENT "Manual page of ${program}"
      VERBATIM)
    list(APPEND ondivex_man_pages ${out}.gz)
  endforeach()
  add_custom_target(ondivex_man_pages ALL DEPENDS ${ondivex_man_pages})
  install(FILES ${ondivex_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man or gzip is missing: no manual pages (scripts/setup.sh installs help2man)")
endif()

# The manual, docs/manual.md, as HTML for Help > Manual (and its figures' page).
find_program(ONDIVEX_PYTHON python3 HINTS /usr/bin)
set(ONDIVEX_MANUAL_HTML "")
if(ONDIVEX_PYTHON)
  execute_process(COMMAND ${ONDIVEX_PYTHON} -c "import markdown" RESULT_VARIABLE ondivex_no_markdown
                  OUTPUT_QUIET ERROR_QUIET)
  if(ondivex_no_markdown EQUAL 0)
    set(doc ${CMAKE_BINARY_DIR}/doc)
    set(ONDIVEX_MANUAL_HTML ${doc}/manual.html)
    add_custom_command(OUTPUT ${doc}/manual.html ${doc}/performance.html ${doc}/screenshot.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${doc}
      COMMAND ${ONDIVEX_PYTHON} ${CMAKE_SOURCE_DIR}/packaging/markdown_to_html.py
              ${CMAKE_SOURCE_DIR}/docs/manual.md ${doc}/manual.html "Ondivex manual"
      COMMAND ${ONDIVEX_PYTHON} ${CMAKE_SOURCE_DIR}/packaging/markdown_to_html.py
              ${CMAKE_SOURCE_DIR}/docs/performance.md ${doc}/performance.html "Ondivex: speed and memory"
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/screenshot.png ${doc}/screenshot.png
      DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual.md ${CMAKE_SOURCE_DIR}/docs/performance.md
              ${CMAKE_SOURCE_DIR}/docs/screenshot.png ${CMAKE_SOURCE_DIR}/packaging/markdown_to_html.py
      COMMENT "The manual as HTML"
      VERBATIM)
    add_custom_target(ondivex_manual ALL DEPENDS ${doc}/manual.html)
    install(FILES ${doc}/manual.html ${doc}/performance.html ${doc}/screenshot.png
            DESTINATION ${ONDIVEX_DOCDIR})
  endif()
endif()
# Help > Manual: the installed HTML (relative to the program's folder), else the build's, else the text.
file(RELATIVE_PATH ondivex_bin_to_manual ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${ONDIVEX_DOCDIR}/manual.html)
target_compile_definitions(ondivex_window PRIVATE
  ONDIVEX_MANUAL_INSTALLED="${ondivex_bin_to_manual}"
  ONDIVEX_MANUAL_BUILD="${ONDIVEX_MANUAL_HTML}"
  ONDIVEX_MANUAL_SOURCE="${CMAKE_SOURCE_DIR}/docs/manual.md")
if(NOT ONDIVEX_MANUAL_HTML)
  message(STATUS "python3-markdown is missing: Help > Manual shows docs/manual.md (scripts/setup.sh installs it)")
endif()

# AppStream metadata, copyright and changelog.
configure_file(desktop/org.ondivex.Ondivex.metainfo.xml ${CMAKE_BINARY_DIR}/org.ondivex.Ondivex.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.ondivex.Ondivex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(ondivex_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${ONDIVEX_DOCDIR})

# The Debian package: ondivex_VERSION_ARCH.deb, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ondivex developers")
set(CPACK_PACKAGE_CONTACT "The Ondivex developers <maintainers@ondivex.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study parametric surfaces: shading, contour and curvature")
set(CPACK_PACKAGE_DESCRIPTION "Ondivex draws a parametric surface given by three formulas x(u,v), y(u,v)
and z(u,v), shaded with cast shadows, with its apparent contour for a
projection direction in the parameter plane, in perspective and in the
projection plane. It reads out the point under the pointer with its
Gaussian curvature, traces coordinate lines, lines of curvature and
asymptotic lines, prints the contour study and exports pictures and meshes.
.
The tools ondivex_picture and ondivex_probe draw pictures and print the
readout's numbers without a display.")
# Installed under /usr into a staging DESTDIR, so that the desktop's caches are left to
# dpkg's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ondivex.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help > Manual opens the manual in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

# The package's checks: its contents and control fields, and the desktop metadata.
# lintian judges the package as it ships, from an ordinary build: not in the sanitizer build.
if(ONDIVEX_SANITIZE)
  set(ondivex_lint nolint)
else()
  set(ondivex_lint lint)
endif()
add_test(NAME Package.Deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_CPACK_COMMAND}
         ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/examples ${ondivex_lint})
set_tests_properties(Package.Deb PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME Package.DesktopFiles COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/desktop_files_test.sh
         ${CMAKE_SOURCE_DIR}/desktop/ondivex.desktop ${CMAKE_BINARY_DIR}/org.ondivex.Ondivex.metainfo.xml)
