// The session log of a contest game: a headerless stream of one-byte event codes, at most
// 10000 bytes, kept whole in memory. The keyboard builds record it (the recorder: created at
// the start of the contest run, written in one block at its end); the replay builds read it
// back (the reader: read in one block before the replay, then handed out byte by byte).
// No file is touched between the open and the close. File errors are neither tested nor
// reported; an empty name (an invalid contest name) stands for no file at all.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

constexpr uint16_t kSessionLogBytes = 10000;

// --- recorder ----------------------------------------------------------------------------------

// Allocates the log buffer, empties it and creates the file (an existing one is replaced).
// With an empty name, or when the file cannot be created, the game records into the buffer
// and the close writes nothing.
void RecorderOpen(const std::string& name);

// Appends one code; a full log drops it. The test, the store and the count are indivisible
// with respect to the timer handler, which appends the clock mark in some games.
void RecorderPut(uint8_t code);

// Appends the codes of one event as a whole: the timer handler's mark never lands inside it.
// A group that does not fit completes the log: it and everything after it are dropped, so a
// log always ends on a whole event.
void RecorderPutGroup(const uint8_t* codes, uint16_t count);
void RecorderPutGroup(std::initializer_list<uint8_t> codes);

// Writes the bytes held in one block, closes the file and frees the buffer.
void RecorderClose();

// Bytes recorded so far.
uint16_t RecorderCount();

// --- reader ------------------------------------------------------------------------------------

// What ReaderNext returns once the data is exhausted, unless the game chose another value.
constexpr uint8_t kReaderEndOfData = 0xF0;

// Allocates the buffer and reads up to 10000 bytes of the file in one block; a missing or
// unreadable file gives an empty log.
void ReaderOpen(const std::string& name);

// The next byte of the log. At the end of the data the reader enters its end state for good:
// this and every later call return the end value, and ReaderAtEnd is true.
uint8_t ReaderNext();

// Gives the last byte back, so that the next ReaderNext delivers it again. After the end of
// the data has been reported it does nothing: the reader stays at its end and never hands out
// the last real byte a second time.
void ReaderUnread();

// True once a ReaderNext has found no more data: the byte it returned is not from the log.
bool ReaderAtEnd();

// The value ReaderNext returns at the end (kReaderEndOfData by default).
void ReaderSetEndValue(uint8_t value);

// Frees the buffer; the reader then answers end of data.
void ReaderFree();
