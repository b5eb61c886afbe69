// The yardstick of the commands' start: a C++ program that prints one line and ends.
#include <iostream>

int main() {
    std::cout << "bare 1.0.0\n";
}
