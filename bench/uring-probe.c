/* Reads the first block of every file named on standard input (one path a line),
 * the way the text search reads a tree: open, read up to 128 KiB, close. Either on
 * N threads with the plain calls, or on one thread through io_uring, each file a
 * linked chain open -> read -> close with a direct descriptor, DEPTH files in
 * flight. Prints the files read and the bytes; bench/uring-probe.sh times it.
 *
 *   uring-probe threads N < LIST
 *   uring-probe uring DEPTH < LIST
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <liburing.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { BlockSize = 128 * 1024, MaxDepth = 256 };

static char** paths;
static size_t count;
static atomic_size_t next_path;
static atomic_llong total_bytes;
static atomic_size_t files_read;

static void read_list(void) {
    size_t capacity = 1024;
    paths = malloc(capacity * sizeof *paths);
    char* line = NULL;
    size_t size = 0;
    ssize_t got;
    while ((got = getline(&line, &size, stdin)) > 0) {
        if (line[got - 1] == '\n')
            line[got - 1] = '\0';
        if (count == capacity) {
            capacity *= 2;
            paths = realloc(paths, capacity * sizeof *paths);
        }
        paths[count++] = strdup(line);
    }
    free(line);
}

static void* reader(void* unused) {
    (void)unused;
    char* block = aligned_alloc(4096, BlockSize);
    for (;;) {
        const size_t i = atomic_fetch_add(&next_path, 1);
        if (i >= count)
            break;
        const int fd = open(paths[i], O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            const ssize_t n = read(fd, block, BlockSize);
            if (n >= 0) {
                atomic_fetch_add(&total_bytes, n);
                atomic_fetch_add(&files_read, 1);
            }
        }
        close(fd);
    }
    free(block);
    return NULL;
}

static int run_threads(int threads) {
    pthread_t ids[64];
    if (threads < 1 || threads > 64)
        return 2;
    for (int t = 0; t < threads; ++t)
        pthread_create(&ids[t], NULL, reader, NULL);
    for (int t = 0; t < threads; ++t)
        pthread_join(ids[t], NULL);
    return 0;
}

/* One chain per slot: open into fixed file `slot`, read into the slot's block,
 * close the slot. Each entry's user_data is slot * 4 + its step; a failed open
 * cancels the rest of its chain, so every chain gives three completions. */
enum { StepOpen, StepRead, StepClose };

static void queue_chain(struct io_uring* ring, unsigned slot, size_t path, char* block) {
    struct io_uring_sqe* sqe = io_uring_get_sqe(ring);
    io_uring_prep_openat_direct(sqe, AT_FDCWD, paths[path], O_RDONLY | O_NOCTTY, 0,
                                slot);
    sqe->flags |= IOSQE_IO_LINK;
    sqe->user_data = slot * 4ULL + StepOpen;
    sqe = io_uring_get_sqe(ring);
    io_uring_prep_read(sqe, (int)slot, block, BlockSize, 0);
    sqe->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK; /* a short read still closes */
    sqe->user_data = slot * 4ULL + StepRead;
    sqe = io_uring_get_sqe(ring);
    io_uring_prep_close_direct(sqe, slot);
    sqe->user_data = slot * 4ULL + StepClose;
}

static int run_uring(unsigned depth) {
    if (depth < 1 || depth > MaxDepth)
        return 2;
    struct io_uring ring;
    if (io_uring_queue_init(depth * 4, &ring, 0) != 0)
        return 3;
    if (io_uring_register_files_sparse(&ring, depth) != 0)
        return 3;
    char* blocks = aligned_alloc(4096, (size_t)depth * BlockSize);
    unsigned done_steps[MaxDepth] = {0};
    size_t path = 0;
    unsigned chains = 0;
    for (unsigned slot = 0; slot < depth && path < count; ++slot, ++chains)
        queue_chain(&ring, slot, path++, blocks + (size_t)slot * BlockSize);
    io_uring_submit(&ring);
    while (chains > 0) {
        struct io_uring_cqe* cqe;
        if (io_uring_wait_cqe(&ring, &cqe) != 0)
            break;
        const unsigned slot = (unsigned)(cqe->user_data / 4);
        if (cqe->user_data % 4 == StepRead && cqe->res >= 0) {
            atomic_fetch_add(&total_bytes, cqe->res);
            atomic_fetch_add(&files_read, 1);
        }
        if (cqe->res < 0 && getenv("PROBE_DEBUG") != NULL)
            fprintf(stderr, "step %llu: %s\n", cqe->user_data % 4, strerror(-cqe->res));
        io_uring_cqe_seen(&ring, cqe);
        if (++done_steps[slot] < 3)
            continue;
        done_steps[slot] = 0;
        --chains;
        if (path < count) {
            queue_chain(&ring, slot, path++, blocks + (size_t)slot * BlockSize);
            ++chains;
            io_uring_submit(&ring);
        }
    }
    io_uring_queue_exit(&ring);
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    read_list();
    const int n = atoi(argv[2]);
    const int status =
        strcmp(argv[1], "threads") == 0 ? run_threads(n) : run_uring((unsigned)n);
    printf("files=%zu bytes=%lld\n", atomic_load(&files_read), atomic_load(&total_bytes));
    return status;
}
