/* A caller of a service library as a plain C program is one: no Qt, no C++ run time of its own, no
 * window. It loads the library by file name and runs one request per line of its standard input
 * (entries separated by tabs), writing each answer as one line (entries separated by tabs) as soon
 * as it has it, so a test can act between two requests of one loaded library.
 *   pxsvc-cclient [--size N] <library file> <entry>
 * The exit code is 0 after the end of the input, 2 when the library or its entry is missing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void (*EntryFn)(char**, int32_t*);

static void Replace(char* text, size_t length, char from, char to)
{
    for (size_t i = 0; i < length; ++i)
        if (text[i] == from)
            text[i] = to;
}

int main(int argc, char** argv)
{
    int32_t size = 64 * 1024;
    int arg = 1;
    if (argc > 2 && strcmp(argv[1], "--size") == 0) {
        size = (int32_t)atoi(argv[2]);
        arg = 3;
    }
    if (argc - arg != 2 || size < 1) {
        fprintf(stderr, "usage: pxsvc-cclient [--size N] <library file> <entry>\n");
        return 2;
    }
    void* lib = dlopen(argv[arg], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    EntryFn entry;
    *(void**)(&entry) = dlsym(lib, argv[arg + 1]);
    if (!entry) {
        fprintf(stderr, "no export %s\n", argv[arg + 1]);
        dlclose(lib);
        return 2;
    }
    char* buffer = malloc((size_t)size);
    char* line = NULL;
    size_t capacity = 0;
    ssize_t n;
    while (buffer && (n = getline(&line, &capacity, stdin)) >= 0) {
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
            line[--n] = '\0';
        memset(buffer, 0, (size_t)size);
        memcpy(buffer, line, (size_t)n < (size_t)size - 1 ? (size_t)n : (size_t)size - 1);
        Replace(buffer, (size_t)size, '\t', '\3');
        char* address = buffer;
        int32_t bufferSize = size;
        entry(&address, &bufferSize);
        const size_t length = strnlen(buffer, (size_t)size);
        Replace(buffer, length, '\3', '\t');
        fwrite(buffer, 1, length, stdout);
        fputc('\n', stdout);
        fflush(stdout);
    }
    free(line);
    free(buffer);
    dlclose(lib);
    return 0;
}
