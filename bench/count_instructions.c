// A qemu-user plugin that counts the guest instructions a run executes and, at its exit, writes
// the total as one decimal line to the file its argument out=FILE names (standard error without).
// With stop=N it ends the run once N instructions have executed, and writes instead the
// instructions that ran after the first run of the translated block that executed the most, and
// that block's runs after its first: a loop's cost per turn, its start-up left out, where a long
// run repeats one loop.
// qemu-user installs no header for its plugin interface, so the few declarations this calls are
// written here, as version COUNT_API of the interface has them: 1 up to QEMU 8, whose inline
// additions go to one plain total, and 2 from QEMU 9 on, which refuses version 1 and adds to a
// scoreboard of one entry per vCPU instead.
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define COUNT_EXPORT __attribute__((visibility("default")))

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
typedef struct {
  const char *target_name;
  struct {
    int min;
    int cur;
  } version;
  _Bool system_emulation;
  union {
    struct {
      int smp_vcpus;
      int max_vcpus;
    } system;
  };
} qemu_info_t;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void *userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);

size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb *tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);

COUNT_EXPORT int qemu_plugin_version = COUNT_API;

static const char *out_path;

// The sweep runs on one thread, so an inline addition per executed block counts exactly.
#if COUNT_API == 1
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *tb, enum qemu_plugin_op op,
                                              void *ptr, uint64_t imm);

static uint64_t executed;

static void start_count(void) {}

static void count_block(struct qemu_plugin_tb *tb, uint64_t instructions) {
  qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed, instructions);
}

static uint64_t total(void) { return executed; }
#elif COUNT_API == 2
struct qemu_plugin_scoreboard;
typedef struct {
  struct qemu_plugin_scoreboard *score;
  size_t offset;
} qemu_plugin_u64;
struct qemu_plugin_scoreboard *qemu_plugin_scoreboard_new(size_t element_size);
uint64_t qemu_plugin_u64_sum(qemu_plugin_u64 entry);
void qemu_plugin_register_vcpu_tb_exec_inline_per_vcpu(struct qemu_plugin_tb *tb,
                                                       enum qemu_plugin_op op,
                                                       qemu_plugin_u64 entry, uint64_t imm);

static qemu_plugin_u64 executed;

static void start_count(void) {
  executed.score = qemu_plugin_scoreboard_new(sizeof(uint64_t));
  executed.offset = 0;
}

static void count_block(struct qemu_plugin_tb *tb, uint64_t instructions) {
  qemu_plugin_register_vcpu_tb_exec_inline_per_vcpu(tb, QEMU_PLUGIN_INLINE_ADD_U64, executed,
                                                    instructions);
}

static uint64_t total(void) { return qemu_plugin_u64_sum(executed); }
#else
#error "COUNT_API, the plugin interface's version, is 1 (QEMU 7.2 to 8) or 2 (QEMU 9 on)"
#endif

// Adds a block's instructions to the total each time the block runs.
static void on_translation(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
  (void)id;
  count_block(tb, qemu_plugin_tb_n_insns(tb));
}

// Opens the file out=FILE names, else standard error; a file that cannot be written leaves the
// reader without a count.
static FILE *open_out(void) { return out_path ? fopen(out_path, "w") : stderr; }

static void close_out(FILE *out) {
  if (out != stderr) {
    fclose(out);
  }
}

// Writes the total.
static void write_total(qemu_plugin_id_t id, void *userdata) {
  (void)id;
  (void)userdata;
  FILE *out = open_out();
  if (out) {
    fprintf(out, "%" PRIu64 "\n", total());
    close_out(out);
  }
}

// With stop=N: each translated block's instructions, its runs and the total when its first run
// ended, in a list. A call on every run of a block adds to one plain total: the sweep runs on one
// thread.
struct block {
  uint64_t instructions;
  uint64_t runs;
  uint64_t total_after_first;
  struct block *next;
};
static struct block *blocks;
static uint64_t stop_at;
static uint64_t stretch_total;

// Writes the stretch after the first run of the block that executed the most instructions.
static void write_stretch(void) {
  const struct block *hottest = NULL;
  for (const struct block *b = blocks; b; b = b->next) {
    if (!hottest || b->instructions * b->runs > hottest->instructions * hottest->runs) {
      hottest = b;
    }
  }
  FILE *out = open_out();
  if (out && hottest) {
    fprintf(out, "%" PRIu64 " %" PRIu64 "\n", stretch_total - hottest->total_after_first,
            hottest->runs - 1);
  }
  if (out) {
    close_out(out);
  }
}

// qemu-user's plugin interface has no call that ends the guest, so the plugin ends the process,
// the guest's output unwritten.
static void count_run(unsigned int vcpu_index, void *userdata) {
  (void)vcpu_index;
  struct block *b = userdata;
  stretch_total += b->instructions;
  if (b->runs++ == 0) {
    b->total_after_first = stretch_total;
  }
  if (stretch_total >= stop_at) {
    write_stretch();
    _exit(0);
  }
}

static void on_stretch_translation(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
  (void)id;
  struct block *b = calloc(1, sizeof *b);
  if (!b) {
    fputs("count_instructions: out of memory\n", stderr);
    _exit(1);
  }
  b->instructions = qemu_plugin_tb_n_insns(tb);
  b->next = blocks;
  blocks = b;
  qemu_plugin_register_vcpu_tb_exec_cb(tb, count_run, QEMU_PLUGIN_CB_NO_REGS, b);
}

// A run that ends before the stop writes its stretch at its exit.
static void write_stretch_at_exit(qemu_plugin_id_t id, void *userdata) {
  (void)id;
  (void)userdata;
  write_stretch();
}

COUNT_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                                     char **argv) {
  (void)info;
  for (int i = 0; i < argc; ++i) {
    if (strncmp(argv[i], "out=", 4) == 0) {
      out_path = argv[i] + 4;
      continue;
    }
    char *end = NULL;
    if (strncmp(argv[i], "stop=", 5) == 0) {
      stop_at = strtoull(argv[i] + 5, &end, 10);
      if (stop_at > 0 && *end == '\0') {
        continue;
      }
    }
    fprintf(stderr, "count_instructions: unknown argument %s (out=FILE, stop=N)\n", argv[i]);
    return 1;
  }
  if (stop_at) {
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_stretch_translation);
    qemu_plugin_register_atexit_cb(id, write_stretch_at_exit, NULL);
    return 0;
  }
  start_count();
  qemu_plugin_register_vcpu_tb_trans_cb(id, on_translation);
  qemu_plugin_register_atexit_cb(id, write_total, NULL);
  return 0;
}
