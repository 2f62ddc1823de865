# Run by CPack on its staging folder: every file and folder gets the time package.cmake settled on,
# so that archives of one commit come out byte for byte the same.
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@${CPACK_NUMEXP_SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
