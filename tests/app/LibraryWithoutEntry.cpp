// A shared library that loads but lacks the window's entry: what the program finds when the
// window's library at its place is of another program or another version.
extern "C" int SomethingElse() {
    return 0;
}
