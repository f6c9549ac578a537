// Process entry: hands the arguments to the start-up sequence.
#include <cstdio>

int main(int, char**) {
    std::puts("tovik: not ready yet");
    return 0;
}
