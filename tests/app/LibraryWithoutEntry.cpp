// A shared library that loads but lacks the entry of the window's or the workbooks' library: what
// the program finds when the library at its place is of another program or another version.
extern "C" int SomethingElse() {
    return 0;
}
