"""An SPI flash chip (Winbond W25Q40.V, 512 KB) behind flashrom's serprog programmer, served on a
local TCP port by the test process. Every sector erase and page program reaches the chip's file
at once, as on a real chip when the host dies mid-write; delays and faults are set per chip.

    chip = SerprogChip(path)          # path holds the chip's content
    chip.program_delay = 0.002        # seconds each page program takes
    chip.whole_read_delay = 1.0       # seconds a read of half the chip or more takes
    chip.refuse = bytes               # page programs that would put these bytes where the
                                      # chip held others at start are dropped
    programmer = chip.programmer      # "serprog:ip=127.0.0.1:PORT"
    chip.close()
"""
import os
import socket
import threading
import time

ACK, NAK = 0x06, 0x15
CHIP_ID = bytes([0xEF, 0x40, 0x13])  # W25Q40.V
SIZE = 512 * 1024
PAGE = 256
ERASE_SIZES = {0x20: 0x1000, 0x52: 0x8000, 0xD8: 0x10000}
# The serprog commands served: NOP, interface version, command map, name, serial buffer, bus
# types, read/write limits, sync NOP, set bus type, SPI operation.
SERVED = [0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x08, 0x10, 0x11, 0x12, 0x13]


class SerprogChip:
    def __init__(self, path):
        self.path = path
        if os.path.getsize(path) != SIZE:
            raise ValueError(f"{path} is not {SIZE} bytes")
        with open(path, "rb") as chip:
            self.start = chip.read()
        self.fd = os.open(path, os.O_RDWR)
        self.erase_delay = 0.0
        self.program_delay = 0.0
        self.whole_read_delay = 0.0
        self.refuse = None
        self.erases = 0
        self.programs = 0
        self.write_enabled = False
        self.lock = threading.Lock()
        self.server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(8)
        self.port = self.server.getsockname()[1]
        self.programmer = f"serprog:ip=127.0.0.1:{self.port}"
        self.closing = False
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def close(self):
        self.closing = True
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
        except OSError:
            pass
        self.thread.join(5)
        self.server.close()
        os.close(self.fd)

    def reset(self, content):
        """The chip holds content again, as at start."""
        with self.lock:
            os.pwrite(self.fd, content, 0)
            self.start = content

    def content(self):
        return os.pread(self.fd, SIZE, 0)

    def _accept(self):
        while not self.closing:
            connection, _ = self.server.accept()
            if self.closing:
                connection.close()
                break
            threading.Thread(target=self._serve, args=(connection,), daemon=True).start()

    def _serve(self, connection):
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        reader = connection.makefile("rb")
        try:
            while True:
                command = reader.read(1)
                if not command:
                    break
                answer = self._command(command[0], reader)
                if answer:
                    connection.sendall(answer)
        except (OSError, ValueError):
            pass
        finally:
            connection.close()

    def _command(self, command, reader):
        if command == 0x00:
            return bytes([ACK])
        if command == 0x01:
            return bytes([ACK, 1, 0])
        if command == 0x02:
            commands = bytearray(32)
            for served in SERVED:
                commands[served // 8] |= 1 << (served % 8)
            return bytes([ACK]) + bytes(commands)
        if command == 0x03:
            return bytes([ACK]) + b"lumora-test".ljust(16, b"\0")
        if command == 0x04:
            return bytes([ACK, 0x00, 0x10])
        if command == 0x05:
            return bytes([ACK, 0x08])  # SPI only
        if command in (0x08, 0x11):
            return bytes([ACK, 0, 0, 0])  # no limit
        if command == 0x10:
            return bytes([NAK, ACK])
        if command == 0x12:
            reader.read(1)
            return bytes([ACK])
        if command == 0x13:
            head = reader.read(6)
            send_length = int.from_bytes(head[0:3], "little")
            read_length = int.from_bytes(head[3:6], "little")
            sent = reader.read(send_length)
            return bytes([ACK]) + self._spi(sent, read_length)
        return bytes([NAK])

    def _spi(self, sent, read_length):
        opcode = sent[0] if sent else 0
        address = int.from_bytes(sent[1:4], "big") % SIZE if len(sent) >= 4 else 0
        with self.lock:
            if opcode == 0x9F:
                answer = CHIP_ID
            elif opcode == 0x03:
                if read_length >= SIZE // 2:
                    time.sleep(self.whole_read_delay)
                answer = os.pread(self.fd, read_length, address)
                answer += bytes(read_length - len(answer))
            elif opcode == 0x0B:
                answer = os.pread(self.fd, read_length, address)
            elif opcode == 0x06:
                self.write_enabled = True
                answer = b""
            elif opcode == 0x04:
                self.write_enabled = False
                answer = b""
            elif opcode in ERASE_SIZES or opcode in (0x60, 0xC7):
                if self.write_enabled:
                    size = ERASE_SIZES.get(opcode, SIZE)
                    start = 0 if size == SIZE else address - address % size
                    time.sleep(self.erase_delay)
                    os.pwrite(self.fd, b"\xff" * size, start)
                    self.erases += 1
                self.write_enabled = False
                answer = b""
            elif opcode == 0x02:
                if self.write_enabled:
                    self._program(address, sent[4:])
                self.write_enabled = False
                answer = b""
            else:
                answer = b""  # status registers read 0: ready, unprotected
        return answer.ljust(read_length, b"\0")[:read_length]

    def _program(self, address, data):
        time.sleep(self.program_delay)
        page = address - address % PAGE
        offset = address - page
        if self.refuse is not None:
            wanted = self.refuse[address:address + len(data)]
            if wanted == data and self.start[address:address + len(data)] != data:
                return
        current = bytearray(os.pread(self.fd, PAGE, page))
        for i, byte in enumerate(data):
            at = (offset + i) % PAGE  # a page program wraps within its page
            current[at] &= byte
        os.pwrite(self.fd, bytes(current), page)
        self.programs += 1
