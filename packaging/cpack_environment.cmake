# Read by CPack before it makes each package: the Debian generator takes the time of every member
# from SOURCE_DATE_EPOCH in the environment, so it gets the time package.cmake settled on.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_NUMEXP_SOURCE_DATE_EPOCH}")
