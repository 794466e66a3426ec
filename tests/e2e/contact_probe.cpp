// The banner of a report on standard output, with the contact address of the
// header that this build generated for the probe: tests/e2e/CMakeLists.txt
// gives it the awkward address of odd_contact_address.txt, through the same
// CMake function as the program's own address, and compiles the report
// writer with it. The test ContactAddress compares the bytes.

#include "cubefile/report_stream.h"
#include "cubefile/report_writer.h"

int main() {
  vestrel::ReportStream report(stdout);
  vestrel::printBanner(report);
  report.close();
  return report.failed() ? 1 : 0;
}
