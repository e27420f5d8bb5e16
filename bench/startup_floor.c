/* The floor for a program's start: a minimal dynamically linked C program
 * that does what rendix's dialogue does at the console, without the
 * computing. It reads four lines (the three values and the closing Enter)
 * and writes one line. scripts/bench counts its instructions beside the
 * programs'. Usage: startup_floor <INPUT */
#include <stdio.h>

int main(void) {
  char line[256];
  for (int lines = 0; lines < 4 && fgets(line, sizeof line, stdin) != NULL;
       ++lines) {
  }
  fputs("Interner Zins der Investition:  25.9 Prozent\r\n", stdout);
  return 0;
}
