#pragma once
// The exit statuses of vestrel-check and vestrel-solve, one scale for both:
// the larger the number, the worse the news, so that with several files the
// status is the largest of theirs and 0 tells a script that every file was
// all it should be.

namespace vestrel::tools {

// Every cube real (vestrel-check) or solved (vestrel-solve); --help and
// --version.
inline constexpr int kStatusAllGood = 0;
// A cube with findings, not real, or without a solution within the bound.
inline constexpr int kStatusFindings = 1;
// A file that cannot be read, an answer that cannot be written, or a wrong
// command line.
inline constexpr int kStatusUnreadable = 2;
// An internal fault: an exception, or an answer that failed its own check.
inline constexpr int kStatusFault = 3;

}  // namespace vestrel::tools
