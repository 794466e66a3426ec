// Phase 1's distance table (solve/phase1_tables.h), taken into the library
// byte for byte by the assembler from the file that cmake/phase1_table.cmake
// made when vestrel was configured (VESTREL_PHASE1_TABLE_FILE): no compiler
// has to read 35 MB of numbers, and the bytes lie among the program's
// read-only data, where the system reads in only the pages the search
// touches. The file holds nothing else, so no code's section is disturbed.
//
// The two symbols are the table's first byte and the byte after its last,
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

asm(VESTREL_TABLE_SECTION
    ".balign 64\n"
    ".globl " VESTREL_SYMBOL(vestrel_phase1_table) "\n"
    VESTREL_SYMBOL(vestrel_phase1_table) ":\n"
    ".incbin \"" VESTREL_PHASE1_TABLE_FILE "\"\n"
    ".globl " VESTREL_SYMBOL(vestrel_phase1_table_end) "\n"
    VESTREL_SYMBOL(vestrel_phase1_table_end) ":\n"
    VESTREL_PREVIOUS_SECTION);
