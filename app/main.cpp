#include <cstdio>
int main() {
    std::puts("carlot");
    return 0;
}
