#pragma once

#include <ios>
#include <streambuf>

// Standard output on a full disk: nothing written reaches it, and the stream says so.
class FullOutput : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};
