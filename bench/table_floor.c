/* The floor for the table mode's throughput: what it costs at least to read
 * a table of investments and write it back with one number more. For each
 * row "SUM;YEARS;FINAL" (decimal commas) on standard input it parses the
 * three numbers and writes the row with a fourth field, the mean yearly
 * growth in percent (simple, not compound), with one decimal comma. The
 * header row is copied with "Zins". Plain C and stdio, buffered as stdio
 * buffers a file; no checks beyond what the parse needs.
 * Usage: table_floor <TABLE >OUT */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Parses a number with a decimal comma at *text and moves past it and the
 * separator after it. */
static double TakeNumber(char** text) {
  char buffer[64];
  size_t length = strcspn(*text, ";\r\n");
  if (length >= sizeof buffer) length = sizeof buffer - 1;
  memcpy(buffer, *text, length);
  buffer[length] = '\0';
  char* comma = strchr(buffer, ',');
  if (comma != NULL) *comma = '.';
  *text += length;
  if (**text == ';') ++*text;
  return strtod(buffer, NULL);
}

int main(void) {
  static char row[512];
  int first = 1;
  while (fgets(row, sizeof row, stdin) != NULL) {
    size_t length = strcspn(row, "\r\n");
    row[length] = '\0';
    if (first) {
      first = 0;
      printf("%s;Zins\r\n", row);
      continue;
    }
    char* text = row;
    double sum = TakeNumber(&text);
    double years = TakeNumber(&text);
    double final_value = TakeNumber(&text);
    double percent = 100 * (final_value / sum - 1) / years;
    char number[64];
    snprintf(number, sizeof number, "%.1f", percent);
    char* point = strchr(number, '.');
    if (point != NULL) *point = ',';
    printf("%s;%s\r\n", row, number);
  }
  return 0;
}
