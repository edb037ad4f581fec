#pragma once
// The error value and result type of the JSON utility. Reading outside data is expected to
// fail now and then (a truncated download, an old file), so failures are values the caller
// checks, never exceptions.
//
// The rule for failures everywhere in the program:
//   - parsing and loading return values (a Result, an Error, a bool with the reason beside
//     it), marked [[nodiscard]] so a caller cannot drop them unseen;
//   - long work (a web request, a video, a scene load, a cloud call, a download) has a
//     polled state with one error text, read after each wait of the routine that waits;
//   - exceptions only inside the cloud server's dispatch, which turns them into error
//     replies; a library's exceptions are caught where the engine calls it and become
//     errors. The game reports failures its own way (status, message, dialog, ErrorLog).
#include <string>
#include <utility>

namespace engine::json {

struct [[nodiscard]] Error {
    enum class Kind {
        None,    // no error
        Empty,   // the text was empty, only white space or `null`: callers treat it as "nothing"
        Syntax,  // not JSON at all
        Type,    // JSON of the wrong shape for a field (a string where a number belongs, ...)
        Range,   // a number that does not fit the field (300 into a uint8_t, 1e300 into a float)
    };

    Kind kind = Kind::None;
    // For Type and Range errors, starts with the field path: "Settings.Levels[2].Name: ...".
    std::string message;

    // True when there is an error, as with std::error_code.
    explicit operator bool() const { return kind != Kind::None; }
};

// A value or the error that stopped it. On error value() is a default-constructed T, so a
// caller that ignores the error still gets a usable object.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    const Error& error() const { return error_; }

    T& value() & { return value_; }
    const T& value() const& { return value_; }
    T&& value() && { return std::move(value_); }

  private:
    T value_{};
    Error error_;
};

}  // namespace engine::json
