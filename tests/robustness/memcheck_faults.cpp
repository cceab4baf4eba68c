// Makes the one memory fault its argument names, or none, and ends normally either way: run with
// the memcheck options of the valgrind tests, it shows that those options still report each kind
// of fault as an error (options chosen for speed must not cost a finding).
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Where the faults keep their pointers: volatile, so that the compiler neither sees the fault
// nor drops the allocation, and a global, so that a leak is made unreachable on purpose.
void* volatile kept = nullptr;

int* NewNumbers(size_t count) {
    void* block = std::malloc(count * sizeof(int));
    if (block == nullptr)
        std::abort();
    kept = block;
    return static_cast<int*>(kept);
}

void ReadPastTheEnd() {
    int* numbers = NewNumbers(4);
    std::memset(numbers, 0, 4 * sizeof(int));
    int* volatile past = numbers + 4;
    std::printf("%d\n", *past);
    std::free(numbers);
}

void ReadAfterFree() {
    int* numbers = NewNumbers(4);
    std::memset(numbers, 0, 4 * sizeof(int));
    std::free(numbers);
    std::printf("%d\n", static_cast<int*>(kept)[0]);
}

void BranchOnUninitialised() {
    const int* numbers = NewNumbers(1);
    if (numbers[0] == 42)
        std::puts("42");
    std::free(kept);
}

// A block no pointer reaches.
void LoseBlock() {
    NewNumbers(16);
    kept = nullptr;
}

// A lost block and the block only it reaches: the one loss reported counts both, the second
// as lost indirectly.
void LoseBlockAndWhatItHolds() {
    void** outer = static_cast<void**>(std::malloc(4 * sizeof(void*)));
    if (outer == nullptr)
        std::abort();
    outer[0] = std::malloc(64);
    kept = outer;
    kept = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "none") == 0)
        return 0;
    if (std::strcmp(fault, "read-past-the-end") == 0)
        ReadPastTheEnd();
    else if (std::strcmp(fault, "read-after-free") == 0)
        ReadAfterFree();
    else if (std::strcmp(fault, "branch-on-uninitialised") == 0)
        BranchOnUninitialised();
    else if (std::strcmp(fault, "definite-leak") == 0)
        LoseBlock();
    else if (std::strcmp(fault, "indirect-leak") == 0)
        LoseBlockAndWhatItHolds();
    else {
        std::fprintf(stderr, "usage: memcheck_faults none|read-past-the-end|read-after-free|"
                             "branch-on-uninitialised|definite-leak|indirect-leak\n");
        return 2;
    }
    return 0;
}
