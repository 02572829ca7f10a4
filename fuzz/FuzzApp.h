#pragma once
// What a program of ours has before it reads anything: an application object (the installed data
// is found beside the program) and, as in the tests, a private PENNOX_HOME.
#include <QCoreApplication>
#include <QTemporaryDir>

inline void StartFuzzApp(int* argc, char*** argv)
{
    static QTemporaryDir home;
    qputenv("PENNOX_HOME", home.path().toLocal8Bit());
    static QCoreApplication app(*argc, *argv);
}

#define PX_FUZZ_APP                                                                                                              \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                                 \
    {                                                                                                                            \
        StartFuzzApp(argc, argv);                                                                                                \
        return 0;                                                                                                                \
    }
