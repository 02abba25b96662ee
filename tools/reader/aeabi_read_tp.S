@ The thread pointer for code that reads it through the ARM EABI helper:
@ glibc's static libc_nonshared.a supplies it, zig 0.11's glibc does not.
    .syntax unified
    .arm
    .text
    .global __aeabi_read_tp
    .hidden __aeabi_read_tp
    .type __aeabi_read_tp, %function
__aeabi_read_tp:
    mrc p15, 0, r0, c13, c0, 3
    bx lr
    .size __aeabi_read_tp, . - __aeabi_read_tp
    .section .note.GNU-stack, "", %progbits
