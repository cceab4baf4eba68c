// Functions that parts of the standard library reference but the module never reaches
// (std::random_device's device reader). They fail the way the C runtime reports an
// unavailable facility, so a stray call shows as an error instead of a missing import.
namespace {

constexpr int kNoSuchDevice = 19; // ENODEV
constexpr int kBadDescriptor = 9; // EBADF

int lastError = 0;

int* ErrorLocation() {
    return &lastError;
}

int UnavailableRandomSource(unsigned int* value) {
    *value = 0;
    return kNoSuchDevice;
}

} // namespace

extern "C" {

using ErrorLocationFunction = int* (*)();
using RandomSourceFunction = int (*)(unsigned int*);
ErrorLocationFunction __imp__errno = &ErrorLocation;
RandomSourceFunction __imp_rand_s = &UnavailableRandomSource;

int read(int, void*, unsigned int) {
    lastError = kBadDescriptor;
    return -1;
}

int close(int) {
    lastError = kBadDescriptor;
    return -1;
}

} // extern "C"
