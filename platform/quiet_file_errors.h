// The session log's, the result sheet's and the samples' file errors are neither tested nor
// reported: while a QuietFileErrors lives, a failing file call does not stop the program even
// when the program has the I/O check on.
#pragma once

class QuietFileErrors {
public:
    QuietFileErrors();
    ~QuietFileErrors();
    QuietFileErrors(const QuietFileErrors&) = delete;
    QuietFileErrors& operator=(const QuietFileErrors&) = delete;

private:
    bool wasChecking_;
};
