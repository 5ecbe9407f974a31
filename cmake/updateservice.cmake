# Host programs of the local update service used by tests and benchmarks (its
# scripts are found at run time: tests/support/testpaths.h).
find_program(UPDATE_TEST_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(UPDATE_TEST_PYTHON3 NAMES python3)
find_program(UPDATE_TEST_OPENSSL NAMES openssl PATHS /usr/bin NO_DEFAULT_PATH)
find_program(UPDATE_TEST_OPENSSL NAMES openssl)
find_program(UPDATE_TEST_CURL NAMES curl PATHS /usr/bin NO_DEFAULT_PATH)
find_program(UPDATE_TEST_CURL NAMES curl)
find_program(UPDATE_TEST_TAR NAMES tar PATHS /usr/bin /bin NO_DEFAULT_PATH)
find_program(UPDATE_TEST_GZIP NAMES gzip PATHS /usr/bin /bin NO_DEFAULT_PATH)
set(UPDATE_SERVICE_DEFINITIONS
  UPDATE_TEST_TAR="${UPDATE_TEST_TAR}"
  UPDATE_TEST_GZIP="${UPDATE_TEST_GZIP}"
  UPDATE_TEST_PYTHON3="${UPDATE_TEST_PYTHON3}"
  UPDATE_TEST_OPENSSL="${UPDATE_TEST_OPENSSL}"
  UPDATE_TEST_CURL="${UPDATE_TEST_CURL}")
