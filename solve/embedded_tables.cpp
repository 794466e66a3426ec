// Phase 1's distance table (solve/phase1_tables.h) and phase 2's table of
// the corners, Top's slots and the middle layer (solve/phase2_tables.h),
// taken into the library byte for byte by the assembler from the files that
// the build made before it compiles this one (cmake/solve_tables.cmake;
// VESTREL_PHASE1_TABLE_FILE, VESTREL_CORNER_TOP_MIDDLE_TABLE_FILE): no
// compiler has to read 35 MB of numbers, and the bytes lie among the program's
// read-only data, where the system reads in only the pages the search
// touches. The file holds nothing else, so no code's section is disturbed.
//
// Each table's two symbols are its first byte and the byte after its last,
// named as C names them: with the leading underscore of 32-bit Windows.

#define VESTREL_TEXT(x) #x
#define VESTREL_STRING(x) VESTREL_TEXT(x)
#define VESTREL_SYMBOL(name) VESTREL_STRING(__USER_LABEL_PREFIX__) #name

#if defined(_WIN32)
#define VESTREL_TABLE_SECTION ".section .rdata,\"dr\"\n"
#define VESTREL_PREVIOUS_SECTION ".text\n"
#else
#define VESTREL_TABLE_SECTION ".pushsection .rodata\n"
#define VESTREL_PREVIOUS_SECTION ".popsection\n"
#endif

// clang-format off
#define VESTREL_EMBED(name, file)                \
  ".balign 64\n"                                 \
  ".globl " VESTREL_SYMBOL(name) "\n"            \
  VESTREL_SYMBOL(name) ":\n"                     \
  ".incbin \"" file "\"\n"                       \
  ".globl " VESTREL_SYMBOL(name##_end) "\n"      \
  VESTREL_SYMBOL(name##_end) ":\n"

asm(VESTREL_TABLE_SECTION
    VESTREL_EMBED(vestrel_phase1_table, VESTREL_PHASE1_TABLE_FILE)
    VESTREL_EMBED(vestrel_corner_top_middle_table,
                  VESTREL_CORNER_TOP_MIDDLE_TABLE_FILE)
    VESTREL_PREVIOUS_SECTION);
// clang-format on
