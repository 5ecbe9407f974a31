#ifndef TOOLS_UPDATEHOSTS_H
#define TOOLS_UPDATEHOSTS_H

// Host names of the update service: two production endpoints and the test
// one. They are build settings (CMake cache entries of the same names); the
// defaults are placeholders under the reserved ".invalid" domain.

#ifndef UPDATE_HOST_1
#define UPDATE_HOST_1 "update1.example.invalid"
#endif
#ifndef UPDATE_HOST_2
#define UPDATE_HOST_2 "update2.example.invalid"
#endif
#ifndef UPDATE_TEST_HOST
#define UPDATE_TEST_HOST "update-test.example.invalid"
#endif

#endif
