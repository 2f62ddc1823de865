// A qemu-user plugin that counts the guest instructions a run executes and, at its exit, writes
// the total as one decimal line to the file its argument out=FILE names (standard error without).
// qemu-user installs no header for its plugin interface, so the few declarations this calls are
// written here, as version COUNT_API of the interface has them: 1 up to QEMU 8, whose inline
// additions go to one plain total, and 2 from QEMU 9 on, which refuses version 1 and adds to a
// scoreboard of one entry per vCPU instead.
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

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
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);

size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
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

// Writes the total; a file that cannot be written leaves the reader without a count.
static void write_total(qemu_plugin_id_t id, void *userdata) {
  (void)id;
  (void)userdata;
  FILE *out = out_path ? fopen(out_path, "w") : stderr;
  if (out) {
    fprintf(out, "%" PRIu64 "\n", total());
    if (out != stderr) {
      fclose(out);
    }
  }
}

COUNT_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc,
                                     char **argv) {
  (void)info;
  for (int i = 0; i < argc; ++i) {
    if (strncmp(argv[i], "out=", 4) != 0) {
      fprintf(stderr, "count_instructions: unknown argument %s (out=FILE)\n", argv[i]);
      return 1;
    }
    out_path = argv[i] + 4;
  }
  start_count();
  qemu_plugin_register_vcpu_tb_trans_cb(id, on_translation);
  qemu_plugin_register_atexit_cb(id, write_total, NULL);
  return 0;
}
