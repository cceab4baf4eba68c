// Compiled only so that its target, test_precompiled_headers, makes the precompiled header that
// every test program reuses (cmake/SnugviewGTest.cmake); nothing links this object.
