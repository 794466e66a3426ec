#pragma once
// What vestrel-solve needs from the console it runs in.

namespace vestrel::solve {

// Makes standard output and error write bytes as given: on Windows, no line
// feed turns into CR LF, so the answer is the same on every platform.
void useByteOutput();

}  // namespace vestrel::solve
