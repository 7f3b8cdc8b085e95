# Builds the Debian package, lints it, unpacks it into a scratch root and runs the
# installed tool from there.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND cpack -G DEB -B "${SCRATCH}/out" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE packed OUTPUT_VARIABLE packOut ERROR_VARIABLE packOut)
file(GLOB debs "${SCRATCH}/out/lampstride_*_amd64.deb")
if(NOT packed EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack -G DEB failed: ${packOut}")
endif()
list(GET debs 0 deb)
message(STATUS "package: ${deb}")

# Lintian: no errors and no warnings.
execute_process(COMMAND lintian --allow-root --fail-on error,warning "${deb}"
                RESULT_VARIABLE linted OUTPUT_VARIABLE lintOut ERROR_VARIABLE lintOut)
if(NOT linted EQUAL 0)
  message(FATAL_ERROR "lintian: ${lintOut}")
endif()

# Dependencies computed from the binaries, and the runtime pieces they cannot show.
execute_process(COMMAND dpkg-deb -f "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(dependency libqt6quick6 libicu72 libsqlite3-0 qml6-module-qtquick-controls qt6-wayland)
  if(NOT depends MATCHES "${dependency}")
    message(FATAL_ERROR "Depends lacks ${dependency}: ${depends}")
  endif()
endforeach()

# Installed into a scratch root, the tool finds the packaged bible.db.
execute_process(COMMAND dpkg-deb -x "${deb}" "${SCRATCH}/root" RESULT_VARIABLE unpacked)
foreach(path usr/bin/lampstride usr/libexec/lampstride/lampstride-app usr/bin/lampstride-cli usr/share/lampstride/bible.db
        usr/share/man/man1/lampstride.1.gz usr/share/man/man1/lampstride-cli.1.gz usr/share/doc/lampstride/copyright
        usr/share/applications/com.lampstride.Lampstride.desktop usr/share/metainfo/com.lampstride.Lampstride.metainfo.xml)
  if(NOT EXISTS "${SCRATCH}/root/${path}")
    message(FATAL_ERROR "missing in the package: ${path}")
  endif()
endforeach()
execute_process(COMMAND "${SCRATCH}/root/usr/bin/lampstride-cli" --db "${SCRATCH}/root/usr/share/lampstride/bible.db"
                        search "ів 3:16" RESULT_VARIABLE found OUTPUT_VARIABLE out)
if(NOT found EQUAL 0 OR NOT out MATCHES "^Івана 3:16 ")
  message(FATAL_ERROR "the installed lampstride-cli: ${out}")
endif()
execute_process(COMMAND env HOME=${SCRATCH} XDG_CONFIG_HOME=${SCRATCH}/config XDG_DATA_HOME=${SCRATCH}/data
                        "${SCRATCH}/root/usr/bin/lampstride-cli" search "пс 23:1" --json
                RESULT_VARIABLE found OUTPUT_VARIABLE out)
if(NOT found EQUAL 0 OR NOT out MATCHES "\"book\":\"PSA\"")
  message(FATAL_ERROR "the installed lampstride-cli did not find its own bible.db: ${out}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
